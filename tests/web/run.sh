#!/bin/sh
# The browser tests: builds the page (BUILD/web/quorlix.html), installs puppeteer-core from the
# lock file into BUILD/web-node, and drives headless Chromium through web_test.js.
#   run.sh BUILD QUORLIX_SCREENS [--picture PNG [--write-picture]]
#   run.sh BUILD QUORLIX_SCREENS --bench      the page's figures for make bench instead
#   run.sh BUILD QUORLIX_SCREENS --touch [--pictures DIR [--write-pictures]]
#                                             phones, tablets and the page's looks (touch_test.js)
#   run.sh BUILD QUORLIX_SCREENS --storage    the browser's storage as a settings file
#   run.sh BUILD QUORLIX_SCREENS --a11y       what a screen reader gets of it (a11y_test.js)
#   run.sh BUILD QUORLIX_SCREENS --copy       F3 and the Copy button: the clipboard (copy_test.js)
# QUORLIX_BROWSER=firefox drives Firefox ESR instead. Without the web tools it fails with the
# command that installs them: it never skips.
set -eu
build=$(cd "$1" && pwd)
screens=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
missing=
browser=chromium
[ "${QUORLIX_BROWSER:-}" = firefox ] && browser=firefox-esr
for tool in node npm "$browser"; do command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"; done
if [ -n "$missing" ]; then
  echo "FAIL: missing:$missing; install the web tools with: tools/deps.sh web"
  exit 1
fi
# The Chromium and the Firefox run share the page and the modules: one builds and installs while
# the other waits.
exec 9>"$build/web.lock"
flock 9
# Beside the other tests that ctest runs at the same time: a few compile jobs.
JOBS=${JOBS:-4} "$src/tools/web.sh" "$build/web" >"$build/web-build.log" 2>&1 || {
  cat "$build/web-build.log"
  echo "FAIL: the page did not build"
  exit 1
}
# puppeteer-core and axe-core as the lock file pins them, puppeteer without its browser download:
# Debian's Chromium and Firefox run.
modules=$build/web-node
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" 2>/dev/null ||
  [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  rm -rf "$modules"
  mkdir -p "$modules"
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund) >"$build/web-npm.log" 2>&1 || {
    tail -n 20 "$build/web-npm.log"
    echo "FAIL: npm could not fetch puppeteer-core (all of it in $build/web-npm.log): check the network (a proxy: npm config get https-proxy) and npm's CA settings (npm config get cafile, strict-ssl), then run the tests again"
    exit 1
  }
fi
flock -u 9
export NODE_PATH=$modules/node_modules
if [ "${1:-}" = --bench ]; then exec node "$src/bench/web_bench.js" "$build/web/quorlix.html"; fi
if [ "${1:-}" = --touch ]; then
  shift
  exec node "$here/touch_test.js" "$build/web/quorlix.html" "$screens" "$@"
fi
if [ "${1:-}" = --storage ]; then exec node "$here/storage_test.js" "$build/web/quorlix.html" "$screens"; fi
if [ "${1:-}" = --a11y ]; then exec node "$here/a11y_test.js" "$build/web/quorlix.html"; fi
if [ "${1:-}" = --copy ]; then exec node "$here/copy_test.js" "$build/web/quorlix.html"; fi
exec node "$here/web_test.js" "$build/web/quorlix.html" "$screens" "$@"
