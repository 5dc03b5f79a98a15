#!/usr/bin/env bash
# The window on virtual screens of depth 24, 16, 15, 30 and 8. At 30 and 8
# bits a pixel SDL's window surface knows no format; the program then puts
# the pixels itself, silently. At every depth the still picture of
# gravdemo-paths is the same: as many lit pixels, all 15 colours, each the
# palette's colour as that depth shows it (window_tool rejects any other).
. "$(dirname "$0")/../../support/real.sh"

reference=""
for depth in 24 16 15 30 8; do
  x_start 1600x1200 "$depth"
  gd_run "$GRAVDEMO_PATHS" 200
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
