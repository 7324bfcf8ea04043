#!/usr/bin/env bash
# The real binary in a real terminal: start-up, a menu move, Esc; the farewell line must stay in
# the shell, one blank line above what the shell prints next, and the exit status must be 0.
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
# The farewell leaves the cursor two rows down: the shell goes on after one blank line.
[ "$(screen_text | grep -A2 -F "Exit from ≡ QUORLIX ≡")" = "Exit from ≡ QUORLIX ≡

[exit status 0]" ] || fail "the shell does not go on after one blank line below the farewell"
echo "e2e: start-up, menu move, Esc, farewell and status 0"
