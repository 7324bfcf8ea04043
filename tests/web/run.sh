#!/bin/sh
# The browser tests: builds the page (BUILD/web/quorlix.html), installs puppeteer-core from the
# lock file into BUILD/web-node (modules.sh), and drives headless Chromium through web_test.js.
#   run.sh BUILD --setup                      the page and the modules alone: the one step that
#                                             every browser test of a ctest run waits for
#   run.sh BUILD QUORLIX_SCREENS [--picture PNG [--write-picture]]
#   run.sh BUILD QUORLIX_SCREENS --bench      the page's figures for make bench instead
#   run.sh BUILD QUORLIX_SCREENS --touch [--pictures DIR [--write-pictures]]
#                                             phones, tablets and the page's looks (touch_test.js)
#   run.sh BUILD QUORLIX_SCREENS --storage    the browser's storage as a settings file
#   run.sh BUILD QUORLIX_SCREENS --a11y       what a screen reader gets of it (a11y_test.js)
#   run.sh BUILD QUORLIX_SCREENS --layout     its layout: fonts, sizes, shifts, phones, zoom
#   run.sh BUILD QUORLIX_SCREENS --copy       F3 and the Copy button: the clipboard (copy_test.js)
#   run.sh BUILD QUORLIX_SCREENS --orca       what the Orca screen reader says of it, under Xvfb
#                                             (orca_test.sh; its folders in BUILD/orca, or
#                                             BUILD/orca-firefox)
# QUORLIX_BROWSER=firefox drives Firefox ESR instead. Without the web tools it fails with the
# command that installs them: it never skips. The browsers' profiles, caches and downloads, and
# every other file they would keep in the home directory, go to BUILD/web-home.
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
setup_only=0
screens=${2:-}
shift 2
[ "$screens" = --setup ] && setup_only=1
missing=
tools="node npm"
if [ "$setup_only" = 0 ]; then
  browser=chromium
  [ "${QUORLIX_BROWSER:-}" = firefox ] && browser=firefox-esr
  tools="$tools $browser"
fi
for tool in $tools; do command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"; done
if [ -n "$missing" ]; then
  echo "FAIL: missing:$missing; install the web tools with: tools/deps.sh web"
  exit 1
fi
# The runs share the page and the modules: one builds and installs while the others wait (under
# ctest, the set-up test has done both before any browser test starts).
exec 9>"$build/web.lock"
flock 9
# Beside the other tests that ctest runs at the same time: a few compile jobs.
JOBS=${JOBS:-4} "$src/tools/web.sh" "$build/web" >"$build/web-build.log" 2>&1 || {
  cat "$build/web-build.log"
  echo "FAIL: the page did not build"
  exit 1
}
"$here/modules.sh" "$build"
flock -u 9
[ "$setup_only" = 1 ] && exit 0
if [ "${1:-}" = --orca ]; then
  orca_dir=$build/orca${QUORLIX_BROWSER:+-$QUORLIX_BROWSER}
  exec "$here/orca_test.sh" "$build/web/quorlix.html" "$orca_dir"
fi
home=$build/web-home
mkdir -p "$home/config" "$home/cache" "$home/data" "$home/state"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
  XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state"
export NODE_PATH=$build/web-node/node_modules
if [ "${1:-}" = --bench ]; then exec node "$src/bench/web_bench.js" "$build/web/quorlix.html"; fi
if [ "${1:-}" = --touch ]; then
  shift
  exec node "$here/touch_test.js" "$build/web/quorlix.html" "$screens" "$@"
fi
if [ "${1:-}" = --storage ]; then exec node "$here/storage_test.js" "$build/web/quorlix.html" "$screens"; fi
if [ "${1:-}" = --a11y ]; then exec node "$here/a11y_test.js" "$build/web/quorlix.html"; fi
if [ "${1:-}" = --layout ]; then exec node "$here/layout_test.js" "$build/web/quorlix.html" "$screens"; fi
if [ "${1:-}" = --copy ]; then exec node "$here/copy_test.js" "$build/web/quorlix.html"; fi
exec node "$here/web_test.js" "$build/web/quorlix.html" "$screens" "$@"
