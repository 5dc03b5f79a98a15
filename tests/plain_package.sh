#!/usr/bin/env bash
# The Debian package as a packager following CMake's ways makes it, with
# none of scripts/package's settings: cpack -G DEB after a plain configure
# and build. lintian finds no error in it (its section follows where the
# program is installed), and it carries the AppStream metadata.
# The tests are left out of this build: they are no part of the package.
#   tests/plain_package.sh SOURCE_DIR
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/gravdemo-plain-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
build=$work/build
{
  cmake -S "$1" -B "$build" -DBUILD_TESTING=OFF &&
    cmake --build "$build" -j "$(nproc)" &&
    (cd "$build" && cpack -G DEB)
} >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "the plain build and cpack failed"; }
deb=$(echo "$build"/gravdemo_*.deb)
[ -f "$deb" ] || fail "cpack made no package: $deb"
lintian -I "$deb" || fail "lintian found an error in $deb"
dpkg-deb -c "$deb" >"$work/files"
grep -q ' ./usr/share/metainfo/.*\.metainfo\.xml$' "$work/files" || fail "no AppStream metadata in $deb"
grep -q ' ./usr/bin/gravdemo$' "$work/files" || fail "the program is not in /usr/bin, where CMake puts it"
echo "$(basename "$deb"), section $(dpkg-deb -f "$deb" Section): lintian finds no error"
