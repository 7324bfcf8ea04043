#!/bin/sh
# puppeteer-core and axe-core as package-lock.json pins them, puppeteer without its browser
# download (Debian's Chromium and Firefox run), in BUILD/web-node: modules.sh BUILD.
# BUILD/web-node counts as installed only with its copy of the lock file, which is written once
# npm ci has finished: npm works in BUILD/web-node.new, which takes the place of web-node only
# then, so an install cut short or failed leaves nothing that looks done, and the next run starts
# afresh. npm's cache is BUILD/web-npm-cache, not the user's home. A registry that refuses
# fails in seconds, one that never answers within about two and a half minutes (npm, which
# ignores its own fetch timeout then, is ended): with one line on what to check.
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
modules=$build/web-node
if cmp -s "$here/package-lock.json" "$modules/installed-lock.json" &&
  [ -f "$modules/node_modules/puppeteer-core/package.json" ] &&
  [ -f "$modules/node_modules/axe-core/package.json" ]; then
  exit 0
fi
new=$build/web-node.new
log=$build/web-npm.log
rm -rf "$new"
mkdir -p "$new"
cp "$here/package.json" "$here/package-lock.json" "$new/"
if (cd "$new" && PUPPETEER_SKIP_DOWNLOAD=1 timeout -k 5 150 npm ci --ignore-scripts --no-audit --no-fund \
    --no-update-notifier --cache "$build/web-npm-cache" --fetch-timeout=30000 --fetch-retries=2 \
    --fetch-retry-mintimeout=2000 --fetch-retry-maxtimeout=10000) >"$log" 2>&1 &&
  [ -f "$new/node_modules/puppeteer-core/package.json" ] &&
  [ -f "$new/node_modules/axe-core/package.json" ]; then
  cp "$here/package-lock.json" "$new/installed-lock.json"
  rm -rf "$modules"
  mv "$new" "$modules"
  exit 0
fi
rm -rf "$new"
grep -i 'npm err' "$log" | tail -n 4 | sed 's/^/  /' || true
echo "FAIL: npm could not fetch puppeteer-core (all it said is in $log): check the network (a proxy: npm config get https-proxy) and npm's CA settings (npm config get cafile, strict-ssl), then run the tests again"
exit 1
