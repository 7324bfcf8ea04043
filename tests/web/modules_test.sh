#!/bin/sh
# modules.sh in a scratch build directory: a registry that does not answer fails within seconds
# with the one line on what to check and leaves nothing that looks installed; folders an install
# cut short left behind are not taken for an install, so that the next run installs afresh
# without anything deleted by hand; a finished install (BUILD's own) is not done again.
#   modules_test.sh BUILD
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
unreachable=http://127.0.0.1:9/

begin=$(date +%s)
out=$(npm_config_registry=$unreachable "$here/modules.sh" "$work" 2>&1) &&
  fail "modules.sh succeeded with a registry that does not answer: $out"
seconds=$(($(date +%s) - begin))
[ "$seconds" -le 60 ] || fail "a registry that does not answer took $seconds s to report"
case $(printf '%s\n' "$out" | tail -n 1) in
  "FAIL: npm could not fetch puppeteer-core ("*"check the network"*) ;;
  *) fail "not the one line on what to check: $out" ;;
esac
[ ! -e "$work/web-node" ] && [ ! -e "$work/web-node.new" ] ||
  fail "a failed install left $(ls -d "$work"/web-node*)"
echo "ok: a registry that does not answer: the one line after $seconds s, nothing left behind"

# What an install cut short leaves (the lock file and empty folders for the packages) is not
# taken for an install: npm is run again.
mkdir -p "$work/web-node/node_modules/puppeteer-core" "$work/web-node/node_modules/axe-core"
cp "$here/package.json" "$here/package-lock.json" "$work/web-node/"
npm_config_registry=$unreachable "$here/modules.sh" "$work" >"$work/out" 2>&1 &&
  fail "the folders of an install cut short were taken for an install"
echo "ok: the folders of an install cut short are not taken for an install"

# A finished install (BUILD's own) is kept: npm is not run again.
rm -rf "$work/web-node"
cp -a "$build/web-node" "$work/web-node"
npm_config_registry=$unreachable "$here/modules.sh" "$work" >"$work/out" 2>&1 ||
  fail "a finished install was begun again: $(cat "$work/out")"
echo "ok: a finished install is kept"
