#!/usr/bin/env bash
# F2's plot of the quadratic x^2 - 3x + 2 in a real terminal (tmux) in a UTF-8 locale: drawn in
# braille patterns, and with --ascii-plots in ASCII marks with no braille at all (for a font
# that has none); in both the root labels stand one blank away from the curve and the marks.
# usage: plots.sh QUORLIX
BINARY=$(readlink -f "$1")
. "$(dirname "$0")/lib.sh"

printf '1 14 48 3 4 132 1 \n' > "$work/quorlix.cfg"

# The plot of the quadratic, from the main menu, left on the screen.
show_plot() {
  start "$work" "" "$1"
  to_quadratic_plot "($1)"
  sleep 0.3
}
braille_cells() { screen_text | grep -oP '[\x{2800}-\x{28FF}]' | wc -l; }
# Each root label with a blank on both sides: no dot or line against it reads as a sign.
labels_apart() {
  local plot
  plot=$(screen_text)
  grep -q ' 1\.00 ' <<<"$plot" && grep -q ' 2\.00 ' <<<"$plot"
}
close_and_leave() {
  keys Escape
  sleep 0.2
  keys Escape Escape
  wait_for "►Main Menu◄" || fail "no main menu after the plot"
  leave Escape
}

show_plot ""
[ "$(braille_cells)" -gt 40 ] || fail "the plot is not drawn in braille in a UTF-8 locale"
labels_apart || fail "a root label stands against the curve or an axis"
close_and_leave

show_plot --ascii-plots
[ "$(braille_cells)" -eq 0 ] || fail "--ascii-plots still draws $(braille_cells) braille cells"
[ "$(screen_text | grep -o '\*' | wc -l)" -gt 40 ] || fail "--ascii-plots draws no ASCII curve"
screen_text | grep -q '╔' || fail "--ascii-plots changed the box lines, not only the plot"
labels_apart || fail "a root label stands against the curve or an axis in ASCII marks"
close_and_leave
echo "e2e: plots in braille, and in ASCII marks with --ascii-plots, labels one blank apart"
