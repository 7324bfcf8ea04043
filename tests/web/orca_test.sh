#!/usr/bin/env bash
# What the Orca screen reader says of the page: Chromium (or Firefox ESR, with
# QUORLIX_BROWSER=firefox) shows the page file under Xvfb with its accessibility on, Orca reads it
# over a D-Bus session of the test's own, keys come from xdotool, and speech goes through
# speech-dispatcher to espeak-ng writing its sound nowhere. Orca's debug log is the record: each
# step waits (bounded) for what Orca must say after its keys. The steps and what they expect are
# the same in both browsers.
#
#   orca_test.sh PAGE DIR     DIR (in the build tree, emptied first) holds the home, the XDG
#                             folders, the temporary files, the browser's profile and every log
#
# Fails, naming the install command, when a tool is missing; every process it starts is ended
# when it ends, however it ends.
set -euo pipefail

if [ "${1:-}" = --session ]; then
  session=1
  shift
else
  session=0
fi
page=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
dir=$2
browser=chromium
[ "${QUORLIX_BROWSER:-}" = firefox ] && browser=firefox

# Spoken text since OFFSET (bytes into Orca's log), one utterance a line.
spoken_since() {
  tail -c "+$(($1 + 1))" "$dir/orca.log" 2>/dev/null | tr -d '\0' |
    sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' \?\({'established': [A-Za-z]*}\)\?\$/\1/p" ||
    true
}

# Ends the test with MESSAGE and what Orca said.
fail_said() {
  echo "FAIL: $1; Orca said:"
  while IFS= read -r line; do echo "  ${line:0:300}"; done <<<"$2"
  exit 1
}

# Waits up to SECONDS for every PHRASE to be said since OFFSET; fails showing what was said.
expect_said() {
  local what=$1 offset=$2 seconds=$3
  shift 3
  local deadline=$((SECONDS + seconds)) said phrase missing
  while :; do
    said=$(spoken_since "$offset")
    missing=
    for phrase in "$@"; do
      grep -qF -- "$phrase" <<<"$said" || missing="$missing \"$phrase\""
    done
    if [ -z "$missing" ]; then
      echo "ok: $what: $(tr '\n' '|' <<<"$said" | cut -c1-300)"
      return 0
    fi
    ((SECONDS < deadline)) || fail_said "$what: not said within ${seconds}s:$missing" "$said"
    sleep 0.2
  done
}

# Fails when any of the PHRASES was said since OFFSET.
expect_unsaid() {
  local what=$1 offset=$2
  shift 2
  local said phrase
  said=$(spoken_since "$offset")
  for phrase in "$@"; do
    ! grep -qF -- "$phrase" <<<"$said" || fail_said "$what: said \"$phrase\"" "$said"
  done
}

log_size() { stat -c %s "$dir/orca.log" 2>/dev/null || echo 0; }

# Keys by xdotool key names; "type:TEXT" types TEXT.
keys() {
  local key
  for key in "$@"; do
    case $key in
      type:*) xdotool type --delay 120 -- "${key#type:}" ;;
      *) xdotool key -- "$key" ;;
    esac
    sleep 0.3
  done
}

# A step: its keys, then what Orca must say after them.
step() {
  local what=$1 keys_text=$2
  shift 2
  local offset
  offset=$(log_size)
  # shellcheck disable=SC2086
  keys $keys_text
  expect_said "$what" "$offset" 30 "$@"
  last_offset=$offset
}

inside() {
  export DISPLAY
  # speech-dispatcher of the test's own, on the socket in the test's runtime folder.
  speech-dispatcher -s -t 0 -C "$XDG_CONFIG_HOME/speech-dispatcher" >"$dir/speechd.out" 2>&1 &
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
    sleep 0.1
  done
  [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] || {
    echo "FAIL: speech-dispatcher did not start:"
    tail -n 20 "$dir/speech-dispatcher.log" "$dir/speechd.out" 2>/dev/null
    exit 1
  }
  # Orca itself, its debug log written a line at a time (Orca leaves it block-buffered, so the
  # last things said would wait in the buffer until more came). Orca also refuses to start while
  # the same user runs another Orca anywhere (another test run on the machine, with its own
  # display and bus): that look is left out, since this one has a session of its own.
  /usr/bin/python3 - "$dir/orca.log" >"$dir/orca.out" 2>&1 <<'EOF' &
import builtins, runpy, sys
log = sys.argv[1]
real_open = builtins.open
def line_buffered(file, mode='r', buffering=-1, *args, **kwargs):
    if file == log:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ['/usr/bin/orca', '--debug-file=' + log]
launcher = runpy.run_path('/usr/bin/orca', run_name='orca_launcher')
launcher['main'].__globals__['otherOrcas'] = lambda: []
sys.exit(launcher['main']())
EOF
  expect_said "Orca started" 0 60 "Screen reader on."
  grep -q "SPEECH DISPATCHER: Speaking" "$dir/orca.log" || {
    echo "FAIL: Orca has no speech from speech-dispatcher:"
    grep -n "SPEECH\|Error" "$dir/orca.log" | head -n 20
    exit 1
  }

  # The browser's profile in DIR; Firefox turns its accessibility on by itself when it finds a
  # screen reader running on the session's accessibility bus.
  if [ "$browser" = firefox ]; then
    MOZ_CRASHREPORTER_DISABLE=1 firefox-esr --profile "$dir/firefox" --no-remote --new-instance \
      --width 1200 --height 900 "file://$page" >"$dir/firefox.out" 2>&1 &
  else
    chromium --no-sandbox --user-data-dir="$dir/chromium" --no-first-run \
      --no-default-browser-check --disable-gpu --disable-extensions --password-store=basic \
      --force-renderer-accessibility --window-position=0,0 --window-size=1200,900 \
      --app="file://$page" >"$dir/chromium.out" 2>&1 &
  fi
  local window=
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --class "$browser" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "FAIL: no $browser window"; tail -n 20 "$dir/$browser.out"; exit 1; }
  xdotool windowfocus "$window"

  # The first menu, the monitor question, named with its highlighted item; Enter to the main
  # menu, a topic menu, its Variable to Solve menu, the first field's prompt, the second
  # field's, help over that field (Down scrolls it, and the line it brings in is said; Up
  # brings the first line back), Esc back to the field, the result, back to the topic menu,
  # help over it and Esc back to it, and Esc back to the main menu.
  expect_said "the monitor question" 0 60 "Pick Monitor" "Color Monitor"
  sleep 1
  step "Enter: the main menu and its highlighted item" "Return" "Main Menu" "Classical Physics."
  # (In Chromium Orca leaves out a list's name when it is the item just chosen, here "Classical
  # Physics"; in Firefox it says it. The step asks for what both say.)
  step "a topic menu" "Return" "List with 17 items" "Kinematics - Eq #1."
  step "the Variable to Solve menu" "Up Up Right Return" "Variable to Solve" "Force."
  step "the first field's prompt" "Down Return" "Enter acceleration (9.8) : entry"
  step "the second field's prompt" "type:9.8 Return" "Enter Force (Newtons) : entry"
  step "help over the field" "F1" "Help" "Keys in this number field"
  step "Down in help: the line it brings in" "Down" \
    "An empty or zero acceleration is taken as -9.8 m/s²"
  expect_unsaid "Down in help stays in help" "$last_offset" "leaving dialog" "Messages"
  step "Up in help: the line it brings back" "Up" "Keys in this number field"
  expect_unsaid "Up in help stays in help" "$last_offset" "leaving dialog" "Messages"
  step "Esc: back in the second field" "Escape" "Enter Force (Newtons) : entry"
  step "the result" "type:686 Return" "Mass : 70.00 kilograms" \
    "Press (y) to do another calc (n) to return to previous menu."
  step "n: back in the topic menu, on the item used" "n" "Classical Physics" \
    "Newtons Second Law - F=ma."
  step "help over the menu" "F1" "Help" "Keys in this menu"
  step "Esc: the topic menu is named again" "Escape" "Classical Physics" \
    "Newtons Second Law - F=ma."
  step "Esc: back in the main menu, named" "Escape" "Main Menu" "Classical Physics."
  # Orca kept every key for the program: it never went over to reading the page by itself.
  expect_unsaid "no browse mode" 0 "Browse mode"
}

if ((session)); then
  inside
  exit 0
fi

browser_tool=$browser
[ "$browser" = firefox ] && browser_tool=firefox-esr
for tool in Xvfb xdotool dbus-run-session speech-dispatcher espeak-ng "$browser_tool"; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "FAIL: missing $tool; install the screen reader's tools with: tools/deps.sh orca"
    exit 1
  }
done
[ -x /usr/bin/orca ] || { echo "FAIL: missing orca; install it with: tools/deps.sh orca"; exit 1; }

rm -rf "$dir"
mkdir -p "$dir"/{home,config/speech-dispatcher/modules,data,cache,runtime,tmp,"$browser"}
chmod 700 "$dir/runtime"
dir=$(cd "$dir" && pwd)
export TMPDIR=$dir/tmp
if [ "$browser" = firefox ]; then
  # A profile that opens the page alone: no first-run pages, no default-browser question, no
  # session to restore, nothing fetched from the network.
  cat >"$dir/firefox/user.js" <<'EOF'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.startup.firstrunSkipsHomepage", true);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.auto", false);
user_pref("app.update.enabled", false);
user_pref("app.normandy.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("browser.newtabpage.enabled", false);
user_pref("accessibility.force_disabled", 0);
EOF
fi
# Nothing of the user's own: the home, the XDG folders (Orca's settings, dconf, the
# accessibility bus's socket) and the speech server all live in DIR.
export HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data \
  XDG_CACHE_HOME=$dir/cache XDG_RUNTIME_DIR=$dir/runtime
unset DBUS_SESSION_BUS_ADDRESS SPEECHD_ADDRESS WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# espeak-ng through speech-dispatcher's generic module, its sound written to /dev/null, and
# ALSA's null device for the server's own sound; no autospawn, so nothing is left running.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
LogLevel 3
LogDir "$dir"
DisableAutoSpawn
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng-null" "sd_generic" "espeak-ng-null.conf"
DefaultModule espeak-ng-null
EOF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/espeak-ng-null.conf" <<'EOF'
GenericExecuteSynth "printf %s \'$DATA\' | espeak-ng -q -w /dev/null --stdin"
AddVoice "en" "MALE1" "en"
GenericLanguage "en" "en" "utf-8"
EOF

# Each of the two (the X server, the D-Bus session with all it starts) leads a process group of
# its own, ended as a whole at the exit: the session first, then the X server under it.
groups=()
finish() {
  local status=$? group
  for group in $(printf '%s\n' "${groups[@]}" | tac); do
    kill -TERM -- "-$group" 2>/dev/null || true
  done
  for _ in $(seq 50); do
    local alive=0
    for group in "${groups[@]}"; do kill -0 -- "-$group" 2>/dev/null && alive=1; done
    ((alive)) || break
    sleep 0.1
  done
  for group in "${groups[@]}"; do kill -KILL -- "-$group" 2>/dev/null || true; done
  wait 2>/dev/null || true
  # Whatever left its group (Chromium's crash reporter makes a session of its own): each process
  # started with the test's home, found by its id.
  local p left=()
  for p in /proc/[0-9]*; do
    tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "HOME=$HOME" && left+=("${p#/proc/}")
  done
  ((${#left[@]} == 0)) || kill -KILL "${left[@]}" 2>/dev/null || true
  exit "$status"
}
trap finish EXIT
trap 'exit 1' INT TERM HUP

setsid Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$dir/display" \
  >"$dir/xvfb.out" 2>&1 &
groups+=($!)
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  sleep 0.1
done
[ -s "$dir/display" ] || { echo "FAIL: Xvfb did not start"; cat "$dir/xvfb.out"; exit 1; }
DISPLAY=:$(cat "$dir/display")
export DISPLAY

start=$SECONDS
setsid dbus-run-session -- "$0" --session "$page" "$dir" 2>"$dir/session.err" &
groups+=($!)
status=0
wait "${groups[1]}" || status=$?
if ((status != 0)); then
  echo "(the session's errors, from $dir/session.err:)"
  grep -v "Failed to set fd limit\|SpiRegistry daemon is running" "$dir/session.err" | tail -n 15
  exit "$status"
fi
echo "all Orca checks passed in $((SECONDS - start)) s"
