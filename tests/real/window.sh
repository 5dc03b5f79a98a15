#!/usr/bin/env bash
# The window on a real X server: it opens at the largest whole multiple of
# 640 x 480 that fits the screen, shows lit pixels in the VGA palette only,
# and when resized keeps a whole scale, centred on black bars.
. "$(dirname "$0")/lib.sh"

# Screen size, window it opens at.
opening=(
  "800x600 640x480"
  "1600x1200 1280x960"
  "2560x1600 1920x1440"
)

# Polls until the screenshot matches, then prints the report.
shows() {
  local report
  report=$(screen_report) || return 1
  [[ $report == *"$1"* && $report != *" lit 0 "* ]] || return 1
  echo "$report"
}

for row in "${opening[@]}"; do
  read -r screen expect <<<"$row"
  x_start "$screen"
  gd_start
  gd_window
  size=$(window_size)
  [ "$size" = "$expect" ] || fail "on a $screen screen the window opened at $size, not $expect"
  w=${size%x*} h=${size#*x}
  [ $((w * 3)) -eq $((h * 4)) ] || fail "window $size is not 4:3"
  scale=$((w / 640))
  wait_until 5 shows "window $size scale $scale origin 0,0" >"$work/report" ||
    fail "screen $screen: $(screen_report || true)"
  echo "screen $screen: $(cat "$work/report")"

  if [ "$screen" = 1600x1200 ]; then
    # Window size, whole scale and where the screen sits in it. The window
    # moves to the corner first: a screenshot shows only what is on screen.
    xdotool windowmove --sync "$win" 0 0
    for resized in "1500x1000 scale 2 origin 110,20" "700x900 scale 1 origin 30,210"; do
      read -r to rest <<<"$resized"
      xdotool windowsize "$win" "${to%x*}" "${to#*x}"
      wait_until 5 shows "window $to $rest" >"$work/report" ||
        fail "resized to $to: $(screen_report || true)"
      echo "resized to $to: $(cat "$work/report")"
    done
  fi

  xdotool windowfocus --sync "$win" key q
  gd_wait 10
  [ "$gd_status" -eq 0 ] || fail "status $gd_status"
  x_stop
done
