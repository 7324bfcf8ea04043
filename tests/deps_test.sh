#!/bin/sh
# tools/deps.sh as a user who may use sudo, on a machine that lacks cmake, g++ and make: sudo
# (a stand-in here that, as the real one, starts its command with an emptied environment) runs
# apt-get update, then apt-get install of just what is missing, and apt-get sees
# DEBIAN_FRONTEND=noninteractive both times, so debconf asks no questions.
#   deps_test.sh SOURCE_DIR
set -u
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
bin=$work/bin
mkdir "$bin"
# Only what deps.sh itself runs: no cmake, g++, make or dpkg-query, so those count as missing.
for tool in bash env grep cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
cat >"$bin/id" <<'END'
#!/bin/sh
echo 1000
END
cat >"$bin/sudo" <<'END'
#!/bin/sh
exec /usr/bin/env -i PATH="$PATH" "$@"
END
cat >"$bin/apt-get" <<END
#!/bin/sh
echo "DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-} \$*" >>"$work/apt.log"
END
chmod +x "$bin/id" "$bin/sudo" "$bin/apt-get"
PATH=$bin DEBIAN_FRONTEND= "$src/tools/deps.sh" build >"$work/out" 2>&1 ||
  fail "tools/deps.sh build failed: $(cat "$work/out")"
want="DEBIAN_FRONTEND=noninteractive update -q
DEBIAN_FRONTEND=noninteractive install -y -q --no-install-recommends cmake g++ make"
[ "$(cat "$work/apt.log" 2>/dev/null)" = "$want" ] ||
  fail "apt-get was run as: $(cat "$work/apt.log" 2>/dev/null), not as: $want"
echo "ok: through sudo, apt-get updates and installs what is missing with DEBIAN_FRONTEND=noninteractive"
