#!/usr/bin/env bash
# scripts/windows gives the same exe and zip from two copies of the sources
# in different folders, one under umask 022 in UTC, the other under umask
# 077 in another time zone with the clock 400 days ahead; neither is handed
# SOURCE_DATE_EPOCH. Prints both builds' sizes and checksums.
#   tests/windows/reproducible.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1 work=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
rm -rf "$work"
copy() {
  mkdir -p "$1"
  tar -C "$source" --exclude=./build --exclude=./.git --exclude=./tests/web/node_modules -cf - . |
    tar -C "$1" --no-same-permissions -xf -
}
build() {
  local dir=$1
  shift
  copy "$dir/gravdemo"
  (cd "$dir/gravdemo" && env -u SOURCE_DATE_EPOCH "$@" scripts/windows --no-deps "$dir/out" >/dev/null)
}
(umask 022 && build "$work/first" env TZ=UTC)
(umask 077 && build "$work/second/elsewhere" env TZ=Pacific/Kiritimati faketime -f +400d)
for f in gravdemo.exe "$(cd "$work/first/out" && ls gravdemo-*-windows-x86_64.zip)"; do
  a=$work/first/out/$f b=$work/second/elsewhere/out/$f
  echo "$f: $(stat -c %s "$a") and $(stat -c %s "$b") bytes, sha256 $(sha256sum <"$a" | cut -c1-64) and $(sha256sum <"$b" | cut -c1-64)"
  cmp "$a" "$b" || fail "two builds of the same sources gave different $f"
done
echo "the same exe and zip from both folders, umasks, time zones and clocks"
