#!/usr/bin/env bash
# Installs what a part of the work needs and the machine lacks, with apt-get.
#
#   tools/deps.sh GROUP...      install what GROUP needs (build, package, test, ci, ...)
#   tools/deps.sh --list GROUP  print GROUP's Debian packages, one line, and change nothing
#
# A group is a plain array of Debian package names; an entry "@name" takes in the group "name".
# Each package is looked for by a file or a command it provides (present below), so nothing is
# installed, and apt-get is not even updated, when everything is there.
set -euo pipefail

build=(cmake g++ make libncurses-dev)
package=(@build dpkg-dev file)
# The browser page (make web) and its tests: emscripten, the font it cuts, terser, and Chromium
# and Firefox with Node.js and npm for puppeteer-core.
web=(cmake make emscripten nodejs npm terser zopfli fonts-dejavu-core python3-fonttools python3-brotli
  chromium firefox-esr)
# The screen reader test: Orca reading Chromium and Firefox under Xvfb with a dbus of its own,
# speech sent to speech-dispatcher's dummy output, keys by xdotool.
orca=(@web orca at-spi2-core speech-dispatcher espeak-ng xvfb xdotool dbus)
test=(@package @web @orca libgtest-dev tmux screen man-db lintian ncurses-bin procps bsdutils)
ci=(@test clang libclang-rt-dev)

usage() {
  echo "usage: tools/deps.sh [--list] GROUP...  (a group is an array at the top of tools/deps.sh)" >&2
  exit 2
}

# Whether PACKAGE is installed, by something it provides. A package without its own line here
# is looked for as a command of its name, then in dpkg's database.
present() {
  case $1 in
    g++) command -v g++ >/dev/null ;;
    clang) command -v clang++ >/dev/null ;;
    man-db) command -v man >/dev/null ;;
    ncurses-bin) command -v tic >/dev/null ;;
    procps) command -v pgrep >/dev/null ;;
    bsdutils) command -v script >/dev/null ;;
    dpkg-dev) command -v dpkg-shlibdeps >/dev/null && command -v dpkg-architecture >/dev/null ;;
    libncurses-dev) [ -e /usr/include/ncursesw/curses.h ] || [ -e /usr/include/curses.h ] ;;
    libgtest-dev) [ -e /usr/include/gtest/gtest.h ] ;;
    emscripten) command -v emcc >/dev/null && command -v emcmake >/dev/null ;;
    nodejs) command -v node >/dev/null ;;
    fonts-dejavu-core) [ -e /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ] ;;
    python3-fonttools) /usr/bin/python3 -c 'import fontTools.subset' 2>/dev/null ;;
    python3-brotli) /usr/bin/python3 -c 'import brotli' 2>/dev/null ;;
    libclang-rt-dev)
      compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a' >/dev/null ||
        compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/*/libclang_rt.fuzzer.a' >/dev/null ;;
    *)
      command -v "$1" >/dev/null ||
        [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ] ;;
  esac
}

# The packages of group $1, groups it takes in first, each package once.
declare -A seen=()
packages=()
collect() {
  local group=$1
  if ! declare -p "$group" 2>/dev/null | grep -q '^declare -a'; then
    echo "tools/deps.sh: no group '$group'" >&2
    usage
  fi
  local -n entries=$group
  local entry
  for entry in "${entries[@]}"; do
    if [[ $entry == @* ]]; then
      collect "${entry#@}"
    elif [ -z "${seen[$entry]:-}" ]; then
      seen[$entry]=1
      packages+=("$entry")
    fi
  done
}

list=0
if [ "${1:-}" = --list ]; then
  list=1
  shift
fi
(($#)) || usage
for group in "$@"; do
  case $group in
    -*|*[!a-z0-9_]*) usage ;;
  esac
  collect "$group"
done

if ((list)); then
  echo "${packages[*]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  present "$package" || missing+=("$package")
done
((${#missing[@]})) || exit 0

if ! command -v apt-get >/dev/null; then
  echo "tools/deps.sh: missing ${missing[*]} (Debian package names), and no apt-get to install them" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "tools/deps.sh: missing ${missing[*]}; as root, run:" >&2
  echo "  apt-get update && apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "tools/deps.sh: installing ${missing[*]}" >&2
# No questions from debconf: sudo drops the environment, so the setting goes on apt-get's own
# command line.
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
"${apt[@]}" update -q
"${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
