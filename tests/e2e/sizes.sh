#!/usr/bin/env bash
# The real binary in terminals smaller than 80x24, as tmux panes, kitty windows and phone SSH
# clients open: at each size a whole calculation (Newtons Second Law solved for mass) shows each
# prompt and the result, the status prompt stays in view under the work, help and a plot open and
# close, and a click chooses the menu item under it. 80x23 (an 80x24 terminal under tmux's
# status line) shows the page but its frame's top and bottom edges, cell for cell. Below the
# least size the notice says which size is needed.
BINARY=$(readlink -f "$1")
. "$(dirname "$0")/lib.sh"

fresh_cfg() { printf '1 14 48 3 4 132 1 \n' > "$work/quorlix.cfg"; }
resize_to() { tmux -L "$sock" resize-window -t q -x "${1%x*}" -y "${1#*x}"; }
pane_size() { tmux -L "$sock" display -p -t q '#{pane_width}x#{pane_height}'; }
# A left click (press and release, SGR form) on the pane's cell at row $1, column $2, from 0.
click() {
  local at
  at=$(printf '%d;%d' "$(( $2 + 1 ))" "$(( $1 + 1 ))")
  tmux -L "$sock" send-keys -t q -H $(printf '\033[<0;%sM\033[<0;%sm' "$at" "$at" | od -An -tx1)
}
# The row and column (from 0) where the pane shows the fixed string $1 first, or nothing.
find_text() {
  screen_text | awk -v want="$1" '{ i = index($0, want); if (i) { print NR - 1, i - 1; exit } }'
}
for size in 80x23 71x20 60x20 40x12; do
  fresh_cfg
  start
  resize_to "$size"
  wait_for "Main Menu" || fail "$size: no main menu"
  [ "$(pane_size)" = "$size" ] || fail "the pane is $(pane_size), not $size"
  wait_for "MESSAGES >>" || fail "$size: no status line at the main menu"
  keys Enter Up Up Right
  wait_for "Newtons Second Law - F=ma" || fail "$size: the highlighted item is not in view"
  keys Enter Down Enter
  wait_for "Enter acceleration (9.8) :" || fail "$size: the first prompt is not in view"
  keys 9.8 Enter
  wait_for "Enter Force   (Newtons)  :" || fail "$size: the second prompt is not in view"
  screen_text | grep -qF "9.8 m/s²" || fail "$size: what was typed is not in view"
  keys 686 Enter
  wait_for "Mass             : 70.00 kilograms" || fail "$size: the result is not in view"
  # The status prompt, on as many lines as it needs, words whole.
  wait_for "Press (y) to do another calc (n) to" || fail "$size: the status prompt is not in view"
  screen_text | tr -s ' \n' ' ' | grep -qF "Press (y) to do another calc (n) to return to previous menu." ||
    fail "$size: the status prompt is not whole"
  keys F1
  wait_for "Help" || fail "$size: F1 opened no help window"
  keys Escape
  wait_for "Mass             : 70.00 kilograms" || fail "$size: the result is not back after help"
  keys n
  wait_for "Newtons Second Law - F=ma" || fail "$size: n did not return to the menu"
  keys Escape
  wait_for "Conversion-Calculator" || fail "$size: Esc did not return to the main menu"
  # The quadratic solver and its plot.
  keys Down Down Down Down Enter Down Down Enter 1 Enter -3 Enter 2 Enter
  wait_for "Solution" || fail "$size: no quadratic solution in view"
  keys F2
  wait_for "y = 1.00x²" || fail "$size: F2 opened no plot"
  keys Escape
  wait_for "Pick" || fail "$size: the Pick menu is not back after the plot"
  keys Escape Escape
  wait_for "Conversion-Calculator" || fail "$size: no main menu after the quadratic"
  # A click on an item the pane shows chooses it.
  at=$(find_text "Optics")
  [ -n "$at" ] || fail "$size: Optics is not in view"
  click $at
  wait_for "►Optics" || fail "$size: a click on Optics at $at did not choose it"
  keys Escape
  wait_for "Conversion-Calculator" || fail "$size: no main menu after Optics"
  leave Escape
  echo "ok: $size: a calculation, help, a plot and a click"
done

# Under each description the same text at 40x12 and 60x20, whatever moves the cursor there: a
# glyph in the last column leaves the cursor where terminals disagree (tmux past it, xterm on it).
for size in 40x12 60x20; do
  want=
  for term in tmux-256color xterm vt100 linux; do
    fresh_cfg
    start "$work" "export TERM=$term"
    resize_to "$size"
    wait_for "Main Menu" || fail "$term $size: no main menu"
    keys Enter Up Up Right Enter Down Enter 9.8 Enter 686 Enter
    wait_for "return to previous menu." || fail "$term $size: no result"
    sleep 0.3
    got=$(tmux -L "$sock" capture-pane -p -t q | sed 's/[│─┌┐└┘├┤┬┴┼]/+/g; s/[║═╔╗╚╝╠╣╦╩╬]/+/g')
    [ -z "$want" ] && want=$got
    [ "$got" = "$want" ] || fail "$term $size: the result page differs from tmux-256color's: $(diff <(echo "$want") <(echo "$got"))"
    leave n Escape Escape
  done
  echo "ok: $size: the same result page under tmux-256color, xterm, vt100 and linux"
done

# 80x23 against 80x25: the same rows of text, the frame's edges aside.
fresh_cfg
start
keys Enter Up Up Right Enter Down Enter 9.8 Enter 686 Enter
wait_for "70.00 kilograms" || fail "no result at 80x25"
sleep 0.3
whole=$(tmux -L "$sock" capture-pane -p -t q | sed -n 2,24p)
resize_to 80x23
sleep 0.5
small=$(tmux -L "$sock" capture-pane -p -t q)
[ "$whole" = "$small" ] || fail "80x23 does not show rows 1 to 23 of the page as 80x25 does"
leave n Escape Escape
echo "ok: 80x23 shows the page without the frame's top and bottom edges"

# Below the least size: the notice, and the page again when the terminal grows.
fresh_cfg
start
resize_to 39x12
wait_for "needs a terminal of 40x12" || fail "no size notice at 39x12"
resize_to 40x11
wait_for "This one is 40x11." || fail "no size notice at 40x11"
resize_to 40x12
wait_for "Main Menu" || fail "no main menu at 40x12 after the notice"
leave Escape
echo "ok: below 40x12 the notice, at 40x12 the page"
