#!/usr/bin/env bash
# The icons in dist/icons/ and the window's icon in
# platform/sdl/icon_pixels.cpp are what gravdemo-icon makes from the run
# now: a change to the run or to the tool that changes them fails here
# until scripts/pictures has made them again.
#   tests/icons.sh GRAVDEMO_ICON SOURCE_DIR
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/gravdemo-icons.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$1" "$work" "$work/icon_pixels.cpp"
for made in "$work"/*.png; do
  cmp "$made" "$2/dist/icons/${made##*/}"
done
cmp "$work/icon_pixels.cpp" "$2/platform/sdl/icon_pixels.cpp"
echo "dist/icons and platform/sdl/icon_pixels.cpp are gravdemo-icon's output"
