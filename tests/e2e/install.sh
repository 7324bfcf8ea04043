#!/usr/bin/env bash
# Installing and packaging, from the build directory $1: cmake --install puts bin/quorlix and the
# manual page under any prefix, the page renders without a warning, and cpack -G DEB makes a
# package of /usr/bin/quorlix and the page with its library dependencies and its metadata.
set -u
build=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" ||
  fail "cmake --install: $(cat "$work/install.log")"
[ -x "$work/prefix/bin/quorlix" ] || fail "no bin/quorlix under the prefix"
[ -f "$work/prefix/share/man/man1/quorlix.1" ] || fail "no share/man/man1/quorlix.1 under the prefix"
echo "ok: cmake --install puts bin/quorlix and share/man/man1/quorlix.1 under the prefix"

if command -v man >/dev/null; then
  for locale in C.UTF-8 C; do
    warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$work/prefix/share/man/man1/quorlix.1" 2>&1 >"$work/page")
    [ -z "$warnings" ] || fail "man --warnings ($locale): $warnings"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS"; do
      grep -qx "$section" "$work/page" || fail "the manual page has no $section section"
    done
  done
  grep -qF "quorlix.cfg" "$work/page" || fail "the manual page does not name quorlix.cfg"
  echo "ok: the manual page renders without warnings"
else
  echo "skipped: man is not installed"
fi

if ! command -v dpkg-shlibdeps >/dev/null || ! command -v dpkg-deb >/dev/null ||
  ! command -v file >/dev/null; then
  echo "skipped: no dpkg-shlibdeps (dpkg-dev) or file for the Debian package"
  exit 0
fi
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb") > "$work/cpack.log" 2>&1 ||
  fail "cpack -G DEB: $(tail -n 20 "$work/cpack.log")"
deb=$(ls "$work"/deb/quorlix_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no quorlix_*.deb: $(tail -n 20 "$work/cpack.log")"
dpkg-deb -c "$deb" | awk '{ print $6 }' > "$work/files"
grep -qx './usr/bin/quorlix' "$work/files" || fail "the package lacks /usr/bin/quorlix: $(cat "$work/files")"
grep -qx './usr/share/man/man1/quorlix.1.gz' "$work/files" ||
  fail "the package lacks /usr/share/man/man1/quorlix.1.gz: $(cat "$work/files")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorlix ] || fail "package name $(field Package)"
case $(field Depends) in
  *libc6*libncursesw6*) ;;
  *) fail "Depends is \"$(field Depends)\": no libc6 and libncursesw6 from dpkg-shlibdeps" ;;
esac
for name in Version Maintainer Description Section Priority Architecture; do
  [ -n "$(field "$name")" ] || fail "the package has no $name"
done
[ "$(field Version)" = 3.1a ] || fail "version $(field Version), not the 3.1a the program shows"
echo "ok: cpack -G DEB makes $(basename "$deb"): Depends: $(field Depends)"
