#!/usr/bin/env bash
# The real binary under faults: signals, stops, a terminal that goes away or cannot be used, no
# terminal, resizes, kills during colour saves, hostile settings files, no place for the settings
# file, a file-size limit, bytes that are not UTF-8, a program left running, the mouse and a
# storm of pasted keys.
BINARY=$(readlink -f "$1")
. "$(dirname "$0")/lib.sh"
need tic ncurses-bin
need script bsdutils
colour='1 14 48 3 4 132 1 '
valid_line='^-?[0-9]+( -?[0-9]+){6} $'

fresh_cfg() { printf '%s\n' "$colour" > "$work/quorlix.cfg"; }
cfg_is_whole() { [ "$(wc -l < "$work/quorlix.cfg")" = 1 ] && grep -qE "$valid_line" "$work/quorlix.cfg"; }

# Waits up to $2 seconds (default 1) for process $1 to end (a zombie has ended: its parent, the
# pane's shell, may be gone too and nobody left to reap it at once).
gone_within() {
  for _ in $(seq $(( ${2:-1} * 20 ))); do
    [ -e "/proc/$1" ] || return 0
    [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ] && return 0
    sleep 0.05
  done
  return 1
}

# Every signal that ends a process: status 128 + n, the terminal's modes as they were, the
# alternate screen left, the cursor shown, mouse reporting off, the settings file whole. (No core
# file for the ones whose default action writes one.)
for name in INT TERM HUP QUIT USR1 USR2 ALRM VTALRM PROF XCPU IO PWR RTMIN RTMAX; do
  number=$(kill -l "$name")
  fresh_cfg
  start "$work" "ulimit -c 0"
  wait_for "Main Menu" || fail "SIG$name: no main menu"
  keys Down
  sleep 0.1
  [ "$(tmux -L "$sock" display -p -t q '#{mouse_sgr_flag}')" = 1 ] || fail "SIG$name: mouse reporting not on"
  kill -s "$name" "$(program_pid)"
  wait_for "[exit status $((128 + number))]" || fail "SIG$name: status is not $((128 + number))"
  wait_for "" && sleep 0.2
  cmp -s "$work/stty.before" "$work/stty.after" || fail "SIG$name: terminal modes not restored"
  [ "$(tmux -L "$sock" display -p -t q '#{alternate_on}')" = 0 ] || fail "SIG$name: alternate screen still on"
  [ "$(tmux -L "$sock" display -p -t q '#{cursor_flag}')" = 1 ] || fail "SIG$name: cursor hidden"
  [ "$(tmux -L "$sock" display -p -t q '#{mouse_standard_flag}#{mouse_sgr_flag}')" = 00 ] ||
    fail "SIG$name: mouse reporting left on"
  cfg_is_whole || fail "SIG$name: settings file damaged"
done
echo "ok: every ending signal restores the terminal and ends with 128 + n"

# SIGPIPE and SIGXFSZ are ignored (a write that fails says so instead): the program goes on.
for name in PIPE XFSZ; do
  fresh_cfg
  start
  wait_for "Main Menu" || fail "SIG$name: no main menu"
  before=$(screen_text)
  kill -s "$name" "$(program_pid)"
  keys Down Up
  sleep 0.3
  [ "$(screen_text)" = "$before" ] || fail "SIG$name: the program did not go on"
  leave Escape
done
echo "ok: SIGPIPE and SIGXFSZ leave the program running"

# Ctrl-Z suspends and gives the shell back; fg brings the screen back whole.
# An interactive shell in the pane, the program started from it.
start_from_shell() {
  fresh_cfg
  end_case || exit 1
  runs=$((runs + 1))
  sock="$base-$runs"
  tmux -L "$sock" -f "$work/tmux.conf" new-session -d -s q -x 80 -y 25 "cd '$work'; PS1='shell> ' bash --norc -i"
  wait_for "shell>" || fail "no interactive shell"
  keys "'$BINARY'" Enter
  wait_for "Main Menu" || fail "no main menu from the shell"
  keys Down
  sleep 0.2
  menu=$(tmux -L "$sock" capture-pane -p -t q)
}
mouse_flags() { tmux -L "$sock" display -p -t q '#{mouse_standard_flag}#{mouse_sgr_flag}'; }

# Ctrl-Z suspends and gives the shell back (mouse reporting off); fg brings the screen back whole.
start_from_shell
[ "$(mouse_flags)" = 11 ] || fail "Ctrl-Z: mouse reporting not on at the start"
keys C-z
wait_for "Stopped" || fail "Ctrl-Z did not suspend the program"
[ "$(mouse_flags)" = 00 ] || fail "Ctrl-Z: mouse reporting left on in the shell"
keys "fg" Enter
sleep 0.5
[ "$(tmux -L "$sock" capture-pane -p -t q)" = "$menu" ] || fail "fg did not bring the screen back"
[ "$(mouse_flags)" = 11 ] || fail "Ctrl-Z: mouse reporting not back on after fg"
keys Escape
wait_for "Exit from ≡ QUORLIX ≡" || fail "no farewell after fg"
echo "ok: Ctrl-Z suspends, fg redraws the screen"

# Stopped from outside (kill -STOP), then fg: the shell's lines are painted over, and the keys are
# read in the program's modes again (with echo left on, an arrow would show as ^[OB).
start_from_shell
kill -STOP "$(pgrep -P "$(pane_pid)" -f "$BINARY" | head -n 1)"
wait_for "Stopped" || fail "kill -STOP: the shell did not see the stop"
keys "fg" Enter
sleep 0.5
[ "$(tmux -L "$sock" capture-pane -p -t q)" = "$menu" ] || fail "kill -STOP, fg: the page is not painted whole"
keys Down Up
sleep 0.3
[ "$(tmux -L "$sock" capture-pane -p -t q)" = "$menu" ] || fail "kill -STOP, fg: keys are not read as keys"
keys Escape
wait_for "Exit from ≡ QUORLIX ≡" || fail "kill -STOP, fg: no farewell"
wait_for "shell>" || fail "kill -STOP, fg: no shell after the program"
echo "ok: stopped from outside, fg puts the terminal back and repaints the page"

# The terminal goes away: with the hang-up signal, and with it ignored (the read then fails).
for pre in "" "trap '' HUP"; do
  fresh_cfg
  start "$work" "$pre"
  wait_for "Main Menu" || fail "no main menu"
  pid=$(program_pid)
  tmux -L "$sock" kill-pane -t q
  gone_within "$pid" 1 || { kill -9 "$pid"; fail "still running a second after the pane went (${pre:-hang-up})"; }
done
echo "ok: a terminal that goes away ends the program within a second, hang-up ignored or not"

# No terminal at all: one line on stderr, status 1, within a second.
out=$(cd "$work" && timeout 1 "$BINARY" < /dev/null 2> "$work/err"; echo "status $?")
[ "$out" = "status 1" ] || fail "without a terminal: $out"
[ "$(wc -l < "$work/err")" = 1 ] || fail "without a terminal: stderr was: $(cat "$work/err")"
echo "ok: without a terminal, one line on stderr and status 1"

# Too small a terminal: the notice, keys held back, and every cell back when it grows again.
fresh_cfg
start
wait_for "Main Menu" || fail "no main menu"
keys Down
sleep 0.2
before=$(tmux -L "$sock" capture-pane -p -t q)
tmux -L "$sock" resize-window -t q -x 36 -y 10
wait_for "needs a terminal of 40x12" || fail "no size notice"
wait_for "36x10" || fail "the notice does not name the size it has"
keys Down Down Enter
sleep 0.3
tmux -L "$sock" resize-window -t q -x 80 -y 25
sleep 0.5
after=$(tmux -L "$sock" capture-pane -p -t q)
[ "$before" = "$after" ] || fail "the screen after the resize differs from before it"
# Colours too (the colour of a blank's foreground is not compared: it cannot be seen).
tmux -L "$sock" capture-pane -p -e -t q | grep -F "Relativity Physics" | grep -qF "46m" ||
  fail "the highlight is not back after the resize"
keys Escape
wait_for "[exit status 0]" || fail "keys typed while too small were passed on"
echo "ok: a small terminal shows the notice, holds keys back and restores every cell"

# kill -9 at random moments during colour saves never leaves a damaged settings file.
for i in $(seq 25); do
  fresh_cfg
  start
  wait_for "Main Menu" || fail "no main menu"
  # Color Modification, Menu text color, a colour (Red, then Green), Return to main menu: a save
  # that changes the file; over and over.
  keys Up Up
  for _ in 1 2 3; do
    keys Enter Enter Down Enter Down Down Down Enter
    keys Enter Enter Right Enter Down Down Down Enter
  done
  sleep "0.0$((RANDOM % 6))"
  kill -9 "$(program_pid)" 2>/dev/null
  sleep 0.1
  [ -e "$work/quorlix.cfg" ] || fail "kill -9 #$i: settings file missing"
  cfg_is_whole || fail "kill -9 #$i: settings file partial: $(od -c "$work/quorlix.cfg" | head -3)"
done
echo "ok: kill -9 during colour saves leaves the settings file whole"

# What the kills left (a temporary file of a save that was cut short, sometimes) is removed by the
# next start, and so is a planted one of another process that has ended; one of a process that is
# still running (it may be saving now) stays, byte for byte.
sh -c 'exit 0' &
dead=$!
wait "$dead"
sleep 60 &
live=$!
printf '1 2 3' > "$work/quorlix.cfg.new-$dead-0"
printf 'a save under way' > "$work/quorlix.cfg.new-$live-0"
printf 'not ours' > "$work/quorlix.cfg.new-$dead-0.keep"
fresh_cfg
start
wait_for "Main Menu" || fail "after the kills: no main menu"
leave Escape
kill "$live"
left=$(cd "$work" && ls | grep '^quorlix\.cfg\.' | sort | tr '\n' ' ')
[ "$left" = "quorlix.cfg.new-$dead-0.keep quorlix.cfg.new-$live-0 " ] ||
  fail "after the kills, beside the settings file: $left"
[ "$(cat "$work/quorlix.cfg.new-$live-0")" = 'a save under way' ] || fail "a live process's file was changed"
rm -f "$work/quorlix.cfg.new-$live-0" "$work/quorlix.cfg.new-$dead-0.keep"
echo "ok: the next start removes the temporary files of dead saves, and only those"

# Hostile settings files: a megabyte of text, binary bytes, a value too large for an int. Each is
# invalid: the note, the monitor question, and a new whole file.
for kind in text binary overflow; do
  case $kind in
    text) head -c 1048576 /dev/zero | tr '\0' '7' > "$work/quorlix.cfg" ;;
    binary) head -c 4096 /dev/urandom > "$work/quorlix.cfg" ;;
    overflow) printf '1 14 48 3 4 132 99999999999 \n' > "$work/quorlix.cfg" ;;
  esac
  start
  wait_for "NOTE :Invalid Quorlix.cfg deleted." || fail "$kind file: no note"
  wait_for "Pick Monitor" || fail "$kind file: no monitor question"
  keys Enter
  wait_for "Main Menu" || fail "$kind file: no main menu"
  [ "$(cat "$work/quorlix.cfg")" = "$colour" ] || fail "$kind file: not replaced by a whole line"
  leave Escape
done
echo "ok: a megabyte of text, binary bytes and a value too large for an int are invalid files"

# A symbolic link at the file's name (as dotfile managers make them) is followed: a save writes
# the file it points to, in that file's directory, and the link stays a link.
mkdir -p "$work/dotfiles"
printf '%s\n' "$colour" > "$work/dotfiles/shared.cfg"
rm -f "$work/quorlix.cfg"
ln -s dotfiles/shared.cfg "$work/quorlix.cfg"
start
wait_for "Main Menu" || fail "symbolic link: no main menu"
keys Up Up Enter Enter Down Enter Down Down Down Enter
wait_for "Quorlix.cfg updated." || fail "symbolic link: no save"
[ -L "$work/quorlix.cfg" ] || fail "symbolic link: no longer a link after the save"
[ "$(readlink "$work/quorlix.cfg")" = dotfiles/shared.cfg ] || fail "symbolic link: points elsewhere"
[ "$(cat "$work/dotfiles/shared.cfg")" = '1 4 48 3 4 132 1 ' ] ||
  fail "symbolic link: the shared file holds $(cat "$work/dotfiles/shared.cfg")"
[ "$(ls "$work/dotfiles")" = shared.cfg ] || fail "symbolic link: left beside it: $(ls "$work/dotfiles")"
leave Escape
rm "$work/quorlix.cfg"
rm -r "$work/dotfiles"
echo "ok: a symbolic link at quorlix.cfg is written through on a save and stays a link"

# No place where the file can be created (not the working directory, and the configuration
# directory is under a regular file): the message stays, status 1.
printf 'a file\n' > "$work/plain"
start /proc "export XDG_CONFIG_HOME='$work/plain'"
wait_for "[exit status 1]" || fail "no place for the file: no status 1"
wait_for "Can't open quorlix.cfg ?" || fail "no place for the file: message not left in the shell"
echo "ok: no place for the file shows \"Can't open quorlix.cfg ?\" and ends with 1"

# Three thousand keys pasted at once into a field: it keeps up and the field holds 13 cells.
fresh_cfg
start
wait_for "Main Menu" || fail "no main menu"
keys Down Down Down Down Down Enter Enter
wait_for "Enter Velocity (in ft/s)  :" || fail "no conversion field"
digits=$(printf '1234567890%.0s' $(seq 300))
keys -l "$digits"
keys Enter
wait_for "1234567890120 ft/s" 10 || fail "the field does not hold the pasted digits"
row=$(screen_text | grep -F "Enter Velocity (in ft/s)  :")
case "$row" in
  *": 1234567890120 ft/s"*) ;;
  *) fail "the field overflowed its 13 cells: $row" ;;
esac
# Not saved in a register, then out of the conversion calculator and the program.
leave Enter Escape Escape
echo "ok: 3000 pasted keys fill the 13 cells and no more"

# A file-size limit of 0: a colour save cannot write the new file. The failed-save message, the
# old file kept, no temporary file left, and the program goes on.
fresh_cfg
start "$work" "ulimit -f 0"
wait_for "Main Menu" || fail "ulimit -f 0: no main menu"
keys Up Up Enter Enter Down Enter Down Down Down Enter
# The file is there: the message says the update failed, not that the file is missing.
wait_for "Error when trying to update quorlix.cfg" || fail "ulimit -f 0: no failed-save message"
[ "$(cat "$work/quorlix.cfg")" = "$colour" ] || fail "ulimit -f 0: the old file was not kept"
ls "$work" | grep -q '^quorlix\.cfg\.' && fail "ulimit -f 0: a temporary file was left: $(ls "$work")"
# Removed while the program runs, it is missing, and the next failed save says so.
rm "$work/quorlix.cfg"
keys Enter Enter Down Enter Down Down Down Enter
wait_for "Missing quorlix.cfg - no modification made." || fail "ulimit -f 0, no file: no message"
[ -e "$work/quorlix.cfg" ] && fail "ulimit -f 0, no file: a file was made"
leave Escape
echo "ok: a file-size limit takes the failed-save path, naming why, and the program goes on"

# Bytes that are not UTF-8, each followed by an arrow: dropped, and the arrow moves the highlight.
fresh_cfg
start
wait_for "Main Menu" || fail "no main menu"
menu=$(screen_text)
bad_bytes=("e9" "ff" "80" "c3 78" "c3" "e2 89" "f0 9f 98" "c0 80" "ed a0 80" "f8 88 80 80 80" "fe")
for bytes in "${bad_bytes[@]}"; do
  # shellcheck disable=SC2086
  keys -H $bytes
  keys Down
done
sleep 0.3
screen_text | grep -qF "[exit status" && fail "a byte that is not UTF-8 ended the program"
for _ in "${bad_bytes[@]}"; do keys Up; done
sleep 0.3
[ "$(screen_text)" = "$menu" ] || fail "the arrows after the bytes that are not UTF-8 did not all move"
leave Escape
echo "ok: bytes that are not UTF-8 are dropped, the keys after them taken"

# A terminal that cannot run the program: TERM unset, dumb, unknown to terminfo, or without
# cursor addressing. One line on stderr naming it, status 1, and not one byte to the terminal.
mkdir -p "$work/terminfo"
printf 'nocup|a terminal without cursor addressing,\n\tcols#80, lines#25, bel=^G, cr=\\r, clear=\\E[H\\E[J,\n' > "$work/nocup.src"
tic -o "$work/terminfo" "$work/nocup.src" || fail "tic could not compile the test terminal"
for term in "" dumb quorlix-unknown-terminal nocup; do
  if [ -z "$term" ]; then set_term="-u TERM"; else set_term="TERM=$term"; fi
  status=0
  timeout 5 script -qec "env $set_term TERMINFO='$work/terminfo' '$BINARY' 2>'$work/err'" "$work/typescript" < /dev/null > /dev/null || status=$?
  [ "$status" = 1 ] || fail "TERM=$term: status $status, not 1"
  [ "$(wc -l < "$work/err")" = 1 ] || fail "TERM=$term: stderr was: $(cat "$work/err")"
  grep -q "TERM" "$work/err" || fail "TERM=$term: the line does not say what to set: $(cat "$work/err")"
  painted=$(grep -av '^Script \(started\|done\)' "$work/typescript" | tr -d '\r\n')
  [ -z "$painted" ] || fail "TERM=$term: bytes sent to the terminal: $(printf '%s' "$painted" | od -c | head -3)"
done
echo "ok: TERM unset, dumb, unknown or without cursor addressing: one line, status 1, nothing painted"

# The check for programs a test left running: it names and kills one this test started, and
# leaves alone one that carries another run's mark.
start
wait_for "Main Menu" || fail "leftover check: no main menu"
pid=$(program_pid)
out=$("$leftovers" "QUORLIX_E2E_RUN=$QUORLIX_E2E_RUN" 0) && fail "the leftover check passed with pid $pid running"
case $out in *"pid $pid"*) ;; *) fail "the leftover check did not name pid $pid: $out" ;; esac
gone_within "$pid" 2 || fail "the leftover check did not kill pid $pid"
start
wait_for "Main Menu" || fail "leftover check: no main menu"
pid=$(program_pid)
"$leftovers" "QUORLIX_E2E_RUN=another-run-$RANDOM" 0 || fail "the leftover check failed on another run's program"
[ -e "/proc/$pid" ] || fail "the leftover check killed another run's program"
leave Escape
echo "ok: a program left running is found by its mark, named and killed; other runs' are left alone"

# The mouse, as the terminal reports it: a left click on a menu item chooses it (SGR form, and the
# plain form of terminals without it), a right click is Esc, the wheel moves the highlight;
# releases come too and do nothing.
fresh_cfg
start
wait_for "Main Menu" || fail "mouse: no main menu"
# Press and release at column 30, row 6 (1-based): "Relativity Physics".
keys -H 1b 5b 3c 30 3b 33 30 3b 36 4d 1b 5b 3c 30 3b 33 30 3b 36 6d
wait_for "►Relativity◄" || fail "mouse: a left click on Relativity Physics did not choose it"
keys -H 1b 5b 3c 32 3b 33 30 3b 36 4d
wait_for "►Main Menu◄" || fail "mouse: a right click did not leave the Relativity menu"
# The plain form: button 0 is a space, column 30 and row 8 are each plus 32 ('>', '(').
keys -H 1b 5b 4d 20 3e 28 1b 5b 4d 23 3e 28
wait_for "►Optics Menu◄" || fail "mouse: a plain-form click on Optics did not choose it"
keys Escape
wait_for "►Main Menu◄" || fail "mouse: Esc did not leave the Optics menu"
# The wheel turned down once from Optics, then Enter: Math Functions.
keys -H 1b 5b 3c 36 35 3b 33 30 3b 38 4d
keys Enter
wait_for "►Math Functions◄" || fail "mouse: the wheel did not move the highlight down"
leave Escape Escape
echo "ok: clicks, a right click and the wheel reach the program from the terminal"
