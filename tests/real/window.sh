#!/usr/bin/env bash
# The window on a real X server: it opens at the largest whole multiple of
# 640 x 480 that fits the screen and shows lit pixels in the VGA palette
# only; resized, it keeps a whole scale, centred on black bars, and shows
# the same screen pixel for pixel. Smaller than 640 x 480, down to 1 x 1, it
# shows the whole screen scaled down, no lit pixel lost, and the run goes on.
. "$(dirname "$0")/../../support/real.sh"

# Screen size, window it opens at.
opening=(
  "800x600 640x480"
  "1600x1200 1280x960"
  "2560x1600 1920x1440"
)
for row in "${opening[@]}"; do
  read -r screen expect <<<"$row"
  x_start "$screen"
  gd_start
  gd_window
  size=$(window_size)
  [ "$size" = "$expect" ] || fail "on a $screen screen the window opened at $size, not $expect"
  w=${size%x*} h=${size#*x}
  [ $((w * 3)) -eq $((h * 4)) ] || fail "window $size is not 4:3"
  shows_within 5 "screen $screen" "window $size scale $((w / 640)) origin 0,0"
  gd_end_by_key "screen $screen"
  x_stop
done

# Resizing, on a still picture: gravdemo-paths shows where the bodies went
# in the first 200 frames, and whatever the window's size the same screen.
x_start 1600x1200
gd_run "$GRAVDEMO_PATHS" 200
gd_window
shows_within 10 gravdemo-paths "window 1280x960 scale 2 origin 0,0"
picture=$(grep -o 'screen [0-9a-f]*' "$work/report")
# A screenshot shows only what is on screen: the window goes to the corner.
xdotool windowmove --sync "$win" 0 0
# Window size, whole scale and where the screen sits in it.
for resized in "1500x1000 scale 2 origin 110,20" "700x900 scale 1 origin 30,210"; do
  read -r to rest <<<"$resized"
  xdotool windowsize "$win" "${to%x*}" "${to#*x}"
  shows_within 5 "resized to $to" "window $to $rest"
  grep -q "$picture" "$work/report" || fail "resized to $to, another picture: $(cat "$work/report")"
done
# A burst of sizes, as a window manager's drag sends them: the last counts.
burst=()
for i in $(seq 30); do burst+=("$((700 + i * 20))x$((900 - i * 5))"); done
"$WINDOW_TOOL" sizes "$win" "${burst[@]}" 1280x960
shows_within 5 "a burst of sizes, the last 1280x960" "window 1280x960 scale 2 origin 0,0"
cp "$work/shot.xwd" "$work/full.xwd"
# Window size, picture size and where it sits: smaller than the screen in
# one dimension or both, down to a single pixel.
small=("639x480 picture 639x479 origin 0,0" "640x240 picture 320x240 origin 160,0"
  "600x450 picture 600x450 origin 0,0" "320x240 picture 320x240 origin 0,0"
  "100x100 picture 100x75 origin 0,12" "1x1 picture 1x1 origin 0,0")
for resized in "${small[@]}"; do
  read -r to rest <<<"$resized"
  xdotool windowsize "$win" "${to%x*}" "${to#*x}"
  shows_within 5 "resized to $to" "window $to $rest" "$work/full.xwd"
done
gd_end_by_key "gravdemo-paths resized"

# The same sizes with the bodies moving: the run goes on at each, and a key
# then ends it with status 0 and nothing on standard error.
gd_start
gd_window
for resized in "${small[@]}"; do
  read -r to rest <<<"$resized"
  xdotool windowsize "$win" "${to%x*}" "${to#*x}"
  wait_until 5 window_shows "window $to $rest" >/dev/null ||
    fail "gravdemo resized to $to: $(screen_report 2>&1 || true)"
  gd_alive_after 0.2 "being resized to $to"
done
echo "gravdemo resized to ${#small[@]} sizes below 640 x 480: still running"
gd_end_by_key "gravdemo resized"
echo "then q: status 0"
