#!/bin/sh
# The README's lists of what each make command installs are tools/deps.sh's own: every line
# "$ tools/deps.sh --list GROUP" in README.md is followed by what that command prints, and the
# groups that make run and make test install (build, test) are both shown.
#   readme_deps.sh SOURCE_DIR
set -u
src=$1
fail() { echo "FAIL: $*"; exit 1; }
shown=$(awk '
  want != "" { print want "\t" substr($0, 5); want = "" }
  /^    \$ tools\/deps\.sh --list / { want = $4 }
' "$src/README.md")
for group in build test; do
  printf '%s\n' "$shown" | grep -q "^$group	" || fail "README.md shows no \"tools/deps.sh --list $group\""
done
printf '%s\n' "$shown" | while IFS='	' read -r group listed; do
  actual=$("$src/tools/deps.sh" --list "$group") || fail "tools/deps.sh --list $group failed"
  [ "$listed" = "$actual" ] ||
    fail "README.md lists for $group: \"$listed\"; tools/deps.sh --list $group prints: \"$actual\""
  echo "ok: README.md lists tools/deps.sh's $group packages"
done
