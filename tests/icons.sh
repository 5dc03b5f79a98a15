#!/usr/bin/env bash
# The icons in dist/icons/ and the window's icon in
# platform/sdl/icon_pixels.cpp are what gravdemo-icon makes from the run
# now: a change to the run or to the tool that changes them fails here
# until scripts/pictures has made them again. The PNG files are compared
# by their decoded pixels, not their bytes: another zlib (zlib-ng, say)
# packs the same pixels otherwise.
#   tests/icons.sh GRAVDEMO_ICON SOURCE_DIR
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/gravdemo-icons.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$1" "$work" "$work/icon_pixels.cpp"

# pixels PNG: its size, then every pixel as red, green, blue and alpha bytes.
pixels() {
  identify -format '%wx%h\n' "$1"
  convert "$1" -depth 8 rgba:-
}
for made in "$work"/*.png; do
  kept=$2/dist/icons/${made##*/}
  cmp <(pixels "$made") <(pixels "$kept") || {
    echo "$kept: not the pixels gravdemo-icon makes ($(compare -metric AE "$made" "$kept" null: 2>&1) differ)" >&2
    exit 1
  }
done
cmp "$work/icon_pixels.cpp" "$2/platform/sdl/icon_pixels.cpp"
echo "dist/icons and platform/sdl/icon_pixels.cpp are gravdemo-icon's output"
