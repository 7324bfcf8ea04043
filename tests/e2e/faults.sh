#!/usr/bin/env bash
# The real binary under faults: signals, a terminal that goes away, no terminal, resizes, kills
# during colour saves, an unwritable working directory and a storm of pasted keys.
BINARY=$(readlink -f "$1")
. "$(dirname "$0")/lib.sh"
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

# SIGINT, SIGTERM and SIGHUP: status 128 + n, the terminal's modes as they were, the alternate
# screen left, the cursor shown, the settings file whole.
for sig in INT:2 TERM:15 HUP:1; do
  name=${sig%%:*} number=${sig##*:}
  fresh_cfg
  start
  wait_for "Main Menu" || fail "SIG$name: no main menu"
  keys Down
  sleep 0.1
  kill -s "$name" "$(program_pid)"
  wait_for "[exit status $((128 + number))]" || fail "SIG$name: status is not $((128 + number))"
  wait_for "" && sleep 0.2
  cmp -s "$work/stty.before" "$work/stty.after" || fail "SIG$name: terminal modes not restored"
  [ "$(tmux -L "$sock" display -p -t q '#{alternate_on}')" = 0 ] || fail "SIG$name: alternate screen still on"
  [ "$(tmux -L "$sock" display -p -t q '#{cursor_flag}')" = 1 ] || fail "SIG$name: cursor hidden"
  cfg_is_whole || fail "SIG$name: settings file damaged"
done
echo "ok: SIGINT, SIGTERM and SIGHUP restore the terminal and end with 128 + n"

# Ctrl-Z suspends and gives the shell back; fg brings the screen back whole.
fresh_cfg
tmux -L "$sock" kill-server 2>/dev/null
runs=$((runs + 1))
sock="$base-$runs"
tmux -L "$sock" -f "$work/tmux.conf" new-session -d -s q -x 80 -y 25 "cd '$work'; PS1='shell> ' bash --norc -i"
wait_for "shell>" || fail "no interactive shell"
keys "'$BINARY'" Enter
wait_for "Main Menu" || fail "Ctrl-Z: no main menu"
keys Down
sleep 0.2
menu=$(tmux -L "$sock" capture-pane -p -t q)
keys C-z
wait_for "Stopped" || fail "Ctrl-Z did not suspend the program"
keys "fg" Enter
sleep 0.5
[ "$(tmux -L "$sock" capture-pane -p -t q)" = "$menu" ] || fail "fg did not bring the screen back"
keys Escape
wait_for "Exit from ≡ QUORLIX ≡" || fail "no farewell after fg"
echo "ok: Ctrl-Z suspends, fg redraws the screen"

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
tmux -L "$sock" resize-window -t q -x 60 -y 20
wait_for "needs a terminal of 80x25" || fail "no size notice"
wait_for "60x20" || fail "the notice does not name the size it has"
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
done
echo "ok: a megabyte of text, binary bytes and a value too large for an int are invalid files"

# A symbolic link at the file's name is read, then replaced on a save; its target is untouched.
printf '%s\n' "$colour" > "$work/target"
ln -sf "$work/target" "$work/quorlix.cfg"
start
wait_for "Main Menu" || fail "symbolic link: no main menu"
keys Up Up Enter Enter Down Enter Down Down Down Enter
wait_for "Quorlix.cfg updated." || fail "symbolic link: no save"
[ -L "$work/quorlix.cfg" ] && fail "symbolic link: still a link after the save"
[ "$(cat "$work/target")" = "$colour" ] || fail "symbolic link: its target was written"
grep -q '^1 4 ' "$work/quorlix.cfg" || fail "symbolic link: the new file lacks the new colour"
echo "ok: a symbolic link at quorlix.cfg is replaced on a save, its target untouched"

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
echo "ok: 3000 pasted keys fill the 13 cells and no more"
