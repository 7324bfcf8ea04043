#!/usr/bin/env bash
# The log and the copy in the real binary in a real terminal: F3 at a result puts the result and
# its working in tmux's buffer (set-clipboard on) and leaves the page as it was; two runs with
# --log leave both calculations in the file in order; a log that cannot be appended to is refused
# before the terminal is touched; inside GNU screen before 5.0, which passes no copy on, F3 says
# so instead.
BINARY=$(readlink -f "$1")
. "$(dirname "$0")/lib.sh"
need screen screen

echo "set -s set-clipboard on" >> "$work/tmux.conf"
printf '1 14 48 3 4 132 1 \n' > "$work/quorlix.cfg"

# From the main menu to Newton's second law's "Variable to Solve" menu, one of its items (Down
# for the mass, "" for the force, the first), and its two values.
solve() {
  wait_for "Main Menu" || fail "no main menu"
  keys Enter Up Up Right Enter
  wait_for "Variable to Solve" || fail "no Variable to Solve menu"
  # shellcheck disable=SC2086
  keys $1 Enter
  wait_for "$2" || fail "no $2 page"
  sleep 0.2
  tmux -L "$sock" send-keys -t q -l "$3"
  keys Enter
  sleep 0.1
  tmux -L "$sock" send-keys -t q -l "$4"
  keys Enter
  wait_for "Press (y)" || fail "no result prompt"
  sleep 0.3
}

# ---- F3 ---------------------------------------------------------------------------------------

start
solve Down "SOLVE FOR MASS" 9.8 686
wait_for "70.00 kilograms" || fail "the result is not 70.00 kilograms"
before=$(screen_text)
keys F3
wait_for "Copied to the clipboard." || fail "F3 did not say the result was copied"
after=$(screen_text)
# Every row but the status line as it was.
[ "$(printf '%s\n' "$before" | grep -v 'MESSAGES >>')" = "$(printf '%s\n' "$after" | grep -v 'MESSAGES >>')" ] ||
  fail "F3 changed the page"
buffer=$(tmux -L "$sock" show-buffer 2>/dev/null) || fail "F3 left nothing in tmux's buffer"
for line in "Newtons Second Law - F=ma: SOLVE FOR MASS" \
  "  Enter acceleration (9.8) : 9.8 m/s²" "  Enter Force   (Newtons)  : 686 Newtons" \
  "  Mass             : 70.00 kilograms" "With your numbers:" \
  "  m = F / a = 686 N / 9.8 m/s² = 70.00 kg"; do
  printf '%s\n' "$buffer" | grep -qxF -- "$line" || fail "tmux's buffer lacks \"$line\": $buffer"
done
printf '%s\n' "$buffer" | head -n 1 | grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [+-][0-9]{4}$' ||
  fail "the block does not begin with the date and time: $buffer"
# The next key answers the prompt as always: n goes back to the Classical Physics menu.
keys n
wait_for "►Classical Physics◄" || fail "n after F3 did not go back to the menu"
leave Escape Escape
echo "e2e: F3 copies the result and its working through tmux, the page unchanged"

# ---- GNU screen before 5.0 ---------------------------------------------------------------------

screen_major=$(screen -v | sed -n 's/^Screen version \([0-9]*\)\..*/\1/p')
if [ -n "$screen_major" ] && [ "$screen_major" -lt 5 ]; then
  mkdir -m 700 "$work/screens"
  start "$work" "export SCREENDIR='$work/screens' SCREENRC=/dev/null
screen -T screen '$BINARY'
echo \"[exit status \$?]\"
exec sleep 60"
  solve Down "SOLVE FOR MASS" 9.8 686
  keys F3
  wait_for "This terminal cannot copy to the clipboard." ||
    fail "F3 inside GNU screen $screen_major did not say the copy cannot be made"
  leave n Escape Escape
  echo "e2e: inside GNU screen $screen_major F3 says the terminal cannot take the copy"
fi

# ---- Two runs, one log ------------------------------------------------------------------------

start "$work" "" "--log lab.txt"
solve Down "SOLVE FOR MASS" 9.8 686
leave n Escape Escape
start "$work" "" "--log lab.txt"
solve "" "SOLVE FOR FORCE" 70 9.8
wait_for "686.00 Newtons" || fail "the second run's result is not 686.00 Newtons"
leave n Escape Escape
[ -f "$work/lab.txt" ] || fail "no lab.txt after two runs with --log lab.txt"
mass=$(grep -n "  Mass             : 70.00 kilograms" "$work/lab.txt" | cut -d: -f1)
force=$(grep -n "  Force            : 686.00 Newtons" "$work/lab.txt" | cut -d: -f1)
if [ -z "$mass" ] || [ -z "$force" ] || [ "$mass" -ge "$force" ]; then
  fail "lab.txt does not hold both calculations in order: $(cat "$work/lab.txt")"
fi
[ "$(grep -c "^Newtons Second Law - F=ma: SOLVE FOR" "$work/lab.txt")" = 2 ] ||
  fail "lab.txt does not hold exactly two blocks: $(cat "$work/lab.txt")"
echo "e2e: two runs with --log lab.txt leave both calculations in order"

# ---- Refused ----------------------------------------------------------------------------------

err=$("$BINARY" --log "$work/missing/lab.txt" 2>&1 < /dev/null > /dev/null)
status=$?
[ "$status" = 1 ] || fail "--log into a missing directory ended with status $status, not 1"
[ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || fail "the refusal is not one line: $err"
case $err in
  *"$work/missing/lab.txt"*"No such file or directory"*) ;;
  *) fail "the refusal does not name the file and why: $err" ;;
esac
[ ! -e "$work/missing" ] || fail "the refusal made the directory"
# In a terminal the refusal comes before anything is sent to it: the line alone is on the pane.
start "$work" "" "--log $work/missing/lab.txt"
wait_for "[exit status 1]" || fail "the refused log did not end the program with status 1"
shown=$(tmux -L "$sock" capture-pane -p -J -S -50 -t q | sed 's/ *$//' | grep -v '^$')
[ "$shown" = "$err
[exit status 1]" ] || fail "the pane holds more than the refusal: $shown"
echo "e2e: --log into a missing directory is refused with status 1, naming the file"
