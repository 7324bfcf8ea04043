#!/bin/sh
# Builds the browser page with emscripten: web.sh BUILD_DIR writes BUILD_DIR/quorlix.html, one
# file with everything inlined. Fails with the command that installs what is missing.
set -eu
dir=${1:-build-web}
src=$(cd "$(dirname "$0")/.." && pwd)
missing=
for tool in emcmake emcc node terser zopfli; do
  command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
/usr/bin/python3 -c 'import fontTools, brotli' 2>/dev/null || missing="$missing fonttools/brotli"
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ] || missing="$missing fonts-dejavu-core"
if [ -n "$missing" ]; then
  echo "web.sh: missing:$missing; install the web tools with: tools/deps.sh web" >&2
  exit 1
fi
# Debian's emscripten and terser find their Node.js modules there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
[ -f "$dir/CMakeCache.txt" ] || emcmake cmake -S "$src" -B "$dir" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
