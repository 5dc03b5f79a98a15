#!/bin/sh
# Writes an icon file of PNG images, as Windows (Vista on) reads them: the
# header, one directory entry each, then the PNGs' bytes as they are.
#   dist/windows/ico.sh OUT PNG...
set -eu
out=$1
shift
byte() { printf "\\$(printf %03o "$(($1 & 255))")"; }
le16() { byte "$1"; byte "$(($1 >> 8))"; }
le32() { le16 "$(($1 & 65535))"; le16 "$(($1 >> 16))"; }
# The width or height in the PNG's header, big-endian at byte 16 or 20; 256
# is written 0.
side() { od -An -tu1 -j"$2" -N4 "$1" | awk '{ v = (($1 * 256 + $2) * 256 + $3) * 256 + $4; print v % 256 }'; }
{
  le16 0
  le16 1
  le16 $#
  offset=$((6 + 16 * $#))
  for png in "$@"; do
    size=$(wc -c <"$png")
    byte "$(side "$png" 16)"
    byte "$(side "$png" 20)"
    byte 0
    byte 0
    le16 1
    le16 32
    le32 "$size"
    le32 "$offset"
    offset=$((offset + size))
  done
  cat "$@"
} >"$out"
