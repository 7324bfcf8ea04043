#!/bin/sh
# ARCHITECTURE.md names only what is there: every backticked name with an underscore (a function,
# type, global, test or target) occurs as a word somewhere in the tree, and every backticked path
# (one with a slash or a file's extension) names files that exist.
#   tests/architecture_names.sh SOURCE_DIR
set -u
root=${1:?usage: architecture_names.sh SOURCE_DIR}
cd "$root" || exit 1
doc=ARCHITECTURE.md
missing=0

# The tree's own files, without the document itself and anything a build or npm made.
files=$(git ls-files --cached --others --exclude-standard 2>/dev/null | grep -v '^ARCHITECTURE\.md$')
[ -n "$files" ] || files=$(find . -type f ! -path './build*' ! -path '*/node_modules/*' ! -name "$doc")

# One backticked item a line; items with a blank (commands, sequences) are left out.
grep -o '`[^`]*`' "$doc" | tr -d '`' | grep -v ' ' | sort -u > "${TMPDIR:-/tmp}/architecture_names.$$"
trap 'rm -f "${TMPDIR:-/tmp}/architecture_names.$$"' EXIT

while IFS= read -r item; do
    case $item in
    '' | BUILD/* | '~'* | '$'* | /dev/* | -*) continue ;;
    */* | *.cpp | *.hpp | *.js | *.sh | *.py | *.css | *.html | *.json | *.'*')
        # A path, perhaps with a glob: relative to the top, or a file name found anywhere.
        case $item in
        */*) found=$(ls -d $item 2>/dev/null | head -n 1) ;;
        *) found=$(echo "$files" | grep -E "(^|/)$(echo "$item" | sed 's/\./\\./g; s/\*/.*/g')$" | head -n 1) ;;
        esac
        if [ -z "$found" ]; then
            echo "ARCHITECTURE.md names $item, which is not in the tree"
            missing=1
        fi
        ;;
    *_*)
        # A symbol: the name before any call parentheses, as a whole word in some file; a
        # qualified one (type::member) as each of its parts.
        name=${item%%(*}
        for part in $(echo "$name" | sed 's/::/ /g'); do
            if [ -z "$(echo "$files" | xargs grep -lw -- "$part" 2>/dev/null | head -n 1)" ]; then
                echo "ARCHITECTURE.md names $name, and no file of the tree holds $part"
                missing=1
            fi
        done
        ;;
    esac
done < "${TMPDIR:-/tmp}/architecture_names.$$"
exit $missing
