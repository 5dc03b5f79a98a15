#!/usr/bin/env bash
# scripts/package gives the same bytes from two copies of the sources in
# different folders: one copied and built under umask 022 in UTC, the other
# under umask 077, in another time zone and with the clock 400 days ahead
# (faketime), as a packager's machine may well be. The changelog gives
# both their time stamps, so neither run is handed SOURCE_DATE_EPOCH.
#   tests/reproducible.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/gravdemo-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# copy DIR: the sources without builds or git's files, with the modes the
# current umask gives, as a checkout made under it has them.
copy() {
  mkdir -p "$1"
  tar -C "$source" --exclude=./build --exclude=./.git --exclude=./tests/web/node_modules -cf - . |
    tar -C "$1" --no-same-permissions -xf -
}

# package NAME COMMAND...: copies the sources to their own folder and builds
# the package there with COMMAND before scripts/package; prints its path.
package() {
  local name=$1 log=$work/$1.log deb
  shift
  copy "$work/$name/gravdemo"
  deb=$(cd "$work/$name/gravdemo" &&
    env -u SOURCE_DATE_EPOCH "$@" scripts/package 2>"$log" | tail -n1) ||
    { cat "$log" >&2; fail "scripts/package failed in $name"; }
  echo "$deb"
}

one=$(umask 022 && package first env TZ=UTC)
two=$(umask 077 && package "second/elsewhere" env TZ=Pacific/Kiritimati faketime -f +400d)
sha256sum "$one" "$two"
if ! cmp "$one" "$two"; then
  diff <(ar tv "$one") <(ar tv "$two") || true
  diff <(dpkg-deb -c "$one") <(dpkg-deb -c "$two") || true
  fail "two builds of the same sources gave different packages"
fi
[ "$(cd "$work/second/elsewhere/gravdemo" && stat -c %a dist/changelog)" = 600 ] ||
  fail "the second copy was not made under umask 077"
echo "the same package from both folders, umasks, time zones and clocks"
