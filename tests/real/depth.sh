#!/usr/bin/env bash
# The window on virtual screens of depth 16, 24 and 30. At 30 bits a pixel
# SDL's window surface knows no format; the program then draws through SDL's
# renderer, silently. At every depth the still picture of gravdemo-paths is
# the same: as many lit pixels, all 15 colours, each the palette's colour as
# that depth shows it (window_tool rejects any other).
. "$(dirname "$0")/../../support/real.sh"

reference=""
for depth in 24 16 30; do
  x_start 1600x1200 "$depth"
  # The OpenGL driver SDL's renderer loads leaks a few bytes, and is
  # unloaded before exit, so a sanitized build cannot even name it.
  leaks=1
  if [ "$depth" = 30 ] && sanitized; then leaks=0; fi
  gd_run env ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=$leaks" "$GRAVDEMO_PATHS" 200
  gd_window
  wait_until 10 window_shows "window 1280x960 scale 2 origin 0,0" >"$work/report" ||
    fail "depth $depth: $(screen_report 2>&1 || true)"
  shown=$(cat "$work/report")
  lit=$(grep -o 'lit [0-9]* colours [0-9]*' <<<"$shown")
  [[ $lit == *" colours 15" ]] || fail "depth $depth: $shown"
  : "${reference:=$lit}"
  [ "$lit" = "$reference" ] || fail "depth $depth shows $lit, depth 24 $reference"
  echo "depth $depth: $shown"
  gd_end_by_key "depth $depth"
  x_stop
done
