#!/usr/bin/env bash
# Installing and packaging, from the build directory $1 of version $2: make install and cmake
# --install put the program, its manual page and the licence under any PREFIX and DESTDIR; the
# page renders without a warning; cpack -G DEB makes a package lintian finds nothing wrong with,
# with its library dependencies and its metadata, without a warning of CMake's, and the same
# bytes when it is made again.
set -u
build=$(readlink -f "$1")
version=$2
source=$(readlink -f "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/need.sh"
need man man-db
need dpkg-shlibdeps dpkg-dev
need dpkg-deb dpkg
need file file
need lintian lintian

# The files an install puts under the prefix $1.
installed() {
  [ -x "$1/bin/quorlix" ] || fail "no bin/quorlix under $1"
  [ -f "$1/share/man/man1/quorlix.1" ] || fail "no share/man/man1/quorlix.1 under $1"
  cmp -s "$1/share/doc/quorlix/LICENSE" "$source/LICENSE" || fail "no share/doc/quorlix/LICENSE under $1"
}

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" ||
  fail "cmake --install: $(cat "$work/install.log")"
installed "$work/prefix"
DESTDIR="$work/dest" cmake --install "$build" --prefix /opt/quorlix > "$work/install.log" ||
  fail "DESTDIR=... cmake --install: $(cat "$work/install.log")"
installed "$work/dest/opt/quorlix"
make -s -C "$source" install BUILD="$build" PREFIX=/usr DESTDIR="$work/staged" > "$work/install.log" 2>&1 ||
  fail "make install: $(cat "$work/install.log")"
installed "$work/staged/usr"
[ "$(find "$work/staged" -type f | wc -l)" = 3 ] || fail "make install put more than three files: $(find "$work/staged" -type f)"
file "$work/staged/usr/bin/quorlix" | grep -q ", stripped" ||
  fail "make install put a program that is not stripped: $(file "$work/staged/usr/bin/quorlix")"
echo "ok: make install and cmake --install put the program, its manual page and the licence under PREFIX and DESTDIR; make install's program is stripped"

page="$work/prefix/share/man/man1/quorlix.1"
for locale in C.UTF-8 C; do
  warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$work/page")
  [ -z "$warnings" ] || fail "man --warnings ($locale): $warnings"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS" ENVIRONMENT; do
    grep -qx "$section" "$work/page" || fail "the manual page has no $section section"
  done
done
grep -qF "quorlix.cfg" "$work/page" || fail "the manual page does not name quorlix.cfg"
grep -q "QUORLIX $version" "$work/page" || fail "the manual page does not show version $version"
for name in NO_COLOR ESCDELAY TERM XDG_CONFIG_HOME HOME QUORLIX_MOUSE --help --version --config --log --no-mouse F3; do
  grep -q -- "$name" "$work/page" || fail "the manual page does not name $name"
done
echo "ok: the manual page renders without warnings and shows version $version"

# Built twice, a second apart and into different directories: the same bytes.
for n in 1 2; do
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb$n") > "$work/cpack.log" 2>&1 ||
    fail "cpack -G DEB: $(tail -n 20 "$work/cpack.log")"
  grep -q 'CMake Warning\|CMake Error' "$work/cpack.log" && fail "cpack -G DEB warns: $(cat "$work/cpack.log")"
  [ "$n" = 1 ] && sleep 1.1
done
deb=$(ls "$work"/deb1/quorlix_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no quorlix_*.deb: $(tail -n 20 "$work/cpack.log")"
cmp "$deb" "$work/deb2/$(basename "$deb")" || fail "two builds of the package differ"
echo "ok: two builds of $(basename "$deb") are the same bytes"

dpkg-deb -c "$deb" | awk '{ print $6 }' > "$work/files"
for f in ./usr/bin/quorlix ./usr/share/man/man1/quorlix.1.gz ./usr/share/doc/quorlix/copyright \
  ./usr/share/doc/quorlix/changelog.gz; do
  grep -qx "$f" "$work/files" || fail "the package lacks ${f#.}: $(cat "$work/files")"
done
dpkg-deb -x "$deb" "$work/unpacked"
cmp -s "$work/unpacked/usr/share/doc/quorlix/copyright" "$source/LICENSE" || fail "the copyright file is not LICENSE"
file "$work/unpacked/usr/bin/quorlix" | grep -q ", stripped" || fail "the program is not stripped"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorlix ] || fail "package name $(field Package)"
# The program takes terminal descriptions from ncurses' terminfo library alone.
case $(field Depends) in
  *libc6*libtinfo6*) ;;
  *) fail "Depends is \"$(field Depends)\": no libc6 and libtinfo6 from dpkg-shlibdeps" ;;
esac
for name in Version Maintainer Description Section Priority Architecture; do
  [ -n "$(field "$name")" ] || fail "the package has no $name"
done
[ "$(field Version)" = "$version" ] || fail "version $(field Version), not the $version the program shows"
echo "ok: $(basename "$deb"): Depends: $(field Depends)"

# What Debian's own tooling checks: no error, no warning (hardening flags included).
lintian --fail-on error,warning "$deb" > "$work/lintian" 2>&1 ||
  fail "lintian: $(grep -v 'root privileges' "$work/lintian")"
echo "ok: lintian finds no error and no warning"
