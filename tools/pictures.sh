#!/bin/sh
# The README's pictures, drawn by quorlix_screens from the program's own headless screens.
#   pictures.sh QUORLIX_SCREENS DIR           writes them into DIR (make pictures: doc/)
#   pictures.sh --check QUORLIX_SCREENS DIR   fails if those in DIR are not what the program shows
set -eu
check=0
if [ "$1" = --check ]; then check=1; shift; fi
screens=$1 dir=$2
out=$dir
[ "$check" = 1 ] && out=$(mktemp -d) && trap 'rm -rf "$out"' EXIT

"$screens" --svg "$out/main-menu.svg"
# Newton's law solved for the mass: Classical Physics, "Newtons Second Law - F=ma", "Mass".
"$screens" --svg "$out/newton.svg" Enter Up Up Right Enter Down Enter =9.8 Enter =686 Enter
# F2 over the quadratic solver's result for x² - 3x + 2, in braille as a UTF-8 terminal shows it.
"$screens" --wide --svg "$out/plot.svg" Down Down Down Down Enter Down Down Enter =1 Enter =-3 Enter \
  =2 Enter F2

if [ "$check" = 1 ]; then
  for f in "$out"/*.svg; do
    cmp -s "$f" "$dir/$(basename "$f")" ||
      { echo "$dir/$(basename "$f") is not the screen the program shows now: run make pictures"; exit 1; }
  done
  echo "the pictures in $dir show the program as it is"
fi
