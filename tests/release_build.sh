#!/usr/bin/env bash
# A Release build of the program alone, as a user or a distribution makes it: with warnings as
# errors it configures without a CMake warning, BUILD_TESTING=OFF looks for no GoogleTest and
# makes no test, tool or benchmark, and the program it builds runs and says its version.
# usage: release_build.sh SOURCE_DIR CXX_COMPILER VERSION
set -u
source=$1 compiler=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake -S "$source" -B "$work" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUORLIX_WERROR=ON \
  -DCMAKE_CXX_COMPILER="$compiler" > "$work/configure.log" 2>&1 ||
  fail "configure: $(tail -n 20 "$work/configure.log")"
grep -q "Warning" "$work/configure.log" && fail "configure warns: $(cat "$work/configure.log")"
grep -qi "gtest" "$work/CMakeCache.txt" && fail "BUILD_TESTING=OFF looked for GoogleTest"
cmake --build "$work" -j 4 > "$work/build.log" 2>&1 || fail "build: $(grep -A5 -E 'error|warning' "$work/build.log" | head -40)"
cmake --build "$work" --target help > "$work/targets" || fail "no target list"
for target in quorlix_tests quorlix_screens quorlix_bench quorlix_floor; do
  grep -qw "$target" "$work/targets" && fail "BUILD_TESTING=OFF still has $target"
done
[ "$("$work/quorlix" --version)" = "quorlix $version" ] || fail "the Release program says $("$work/quorlix" --version)"
echo "ok: a Release build of the program alone, warnings as errors, no GoogleTest, version $version"
