#!/usr/bin/env bash
# The real binary in a real terminal: start-up, a menu move, Esc; the farewell line must stay in
# the shell, one blank line above what the shell prints next, and the exit status must be 0. Mouse
# reporting is off after the exit, and never turned on where the terminal has no mouse.
BINARY=$(readlink -f "$1")
. "$(dirname "$0")/lib.sh"

printf '1 14 48 3 4 132 1 \n' > "$work/quorlix.cfg"
start
wait_for "Main Menu" || fail "no main menu"
wait_for "MESSAGES >>" || fail "no status line"
keys Down
sleep 0.2
keys Escape
wait_for "[exit status 0]" || fail "no exit status 0"
wait_for "Exit from ≡ QUORLIX ≡" || fail "no farewell line"
mouse_flags() { tmux -L "$sock" display -p -t q '#{mouse_standard_flag}#{mouse_sgr_flag}'; }
[ "$(mouse_flags)" = 00 ] || fail "mouse reporting left on after the exit"

# With the mouse on, the program asks the terminal for clicks in the SGR form; --no-mouse and
# QUORLIX_MOUSE=0 leave the mouse to the terminal (its own text selection): no reporting at all,
# and a menu that still works from the keys.
for way in "default||" "--no-mouse||--no-mouse" "QUORLIX_MOUSE=0|export QUORLIX_MOUSE=0|"; do
  IFS='|' read -r name pre args <<< "$way"
  start "$work" "$pre" "$args"
  wait_for "Main Menu" || fail "$name: no main menu"
  sleep 0.3
  want=00
  [ "$name" = default ] && want=11
  [ "$(mouse_flags)" = "$want" ] || fail "$name: mouse reporting flags $(mouse_flags), not $want"
  # Help speaks of the mouse only where clicks reach the program.
  keys F1
  wait_for "Keys in this menu" || fail "$name: F1 opened no help window"
  said=no
  screen_text | grep -qF "Mouse      a click on an item" && said=yes
  [ "$said" = "$([ "$want" = 11 ] && echo yes || echo no)" ] || fail "$name: help tells of the mouse: $said"
  keys Escape
  keys Down Enter
  wait_for "►Relativity◄" || fail "$name: the keys do not choose in the menu"
  keys Escape
  wait_for "►Main Menu◄" || fail "$name: Esc did not leave the Relativity menu"
  [ "$(mouse_flags)" = "$want" ] || fail "$name: mouse reporting changed to $(mouse_flags)"
  leave Escape
done

# A terminal whose description has no mouse (vt100) is sent no mouse reporting.
start "$work" "export TERM=vt100"
wait_for "Main Menu" || fail "vt100: no main menu"
[ "$(mouse_flags)" = 00 ] || fail "vt100: mouse reporting turned on"
keys Escape
wait_for "[exit status 0]" || fail "vt100: no exit status 0"
# The farewell leaves the cursor two rows down: the shell goes on after one blank line.
[ "$(screen_text | grep -A2 -F "Exit from ≡ QUORLIX ≡")" = "Exit from ≡ QUORLIX ≡

[exit status 0]" ] || fail "the shell does not go on after one blank line below the farewell"
echo "e2e: start-up, menu move, Esc, farewell and status 0, mouse reporting only where it exists"
echo "e2e: --no-mouse and QUORLIX_MOUSE=0 keep mouse reporting off, and help then says nothing of it"
