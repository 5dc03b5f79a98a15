#!/usr/bin/env bash
# gravdemo.exe under Wine on an X server with i3: the window shows the
# screen at the largest whole scale that fits, centred on black bars, in
# the palette's colours only, leaves no stale pixel as the bodies move, and
# offers the program's 32 x 32 icon; resized, it keeps that layout; a key
# ends the run with status 0, and so does closing the window as the window
# manager asks.
. "$(dirname "$0")/wine.sh"

# The layout window_tool must find in a window of the size given.
expected() {
  local w=${1%x*} h=${1#*x} s
  s=$((w / 640 < h / 480 ? w / 640 : h / 480))
  echo "window $1 scale $s origin $(((w - 640 * s) / 2)),$(((h - 480 * s) / 2))"
}

x_start_i3 1600x1200
gd_start_exe
gd_window
shows_within 10 "as opened, tiled by i3" "$(expected "$(window_size)")"
# Only what changed is drawn: a pixel left lit where a body was stays on for
# good. Each of the 63 bodies lights one pixel, and a shot taken half way
# through drawing a frame may show a body's old pixel and its new one, so
# after 2 s of frames more than 126 lit pixels are stale ones.
sleep 2
screen_report >"$work/report" || fail "after 2 s: $(screen_report 2>&1 || true)"
lit=$(sed -n 's/.* lit \([0-9]*\) .*/\1/p' "$work/report")
[ "${lit:-999}" -le 126 ] || fail "after 2 s, $lit pixels lit: stale pixels left by the drawing"
echo "after 2 s: $lit pixels lit, none stale"
"$WINDOW_TOOL" icon "$win" "$ICONS/32.png"
i3-msg -q '[title="^gravdemo$"] floating enable'
for size in 1400x1000 700x900 1280x960; do
  xdotool windowsize --sync "$win" "${size%x*}" "${size#*x}"
  shows_within 10 "resized to $size" "$(expected "$(window_size)")"
done
gd_end_by_key "gravdemo.exe"
echo "a key: status 0"

gd_start_exe
gd_window
gd_alive_after 0.5 "opening its window"
"$WINDOW_TOOL" close "$win"
gd_wait 10
[ "$gd_status" -eq 0 ] || fail "closing the window ended the run with status $gd_status"
window_gone || fail "the window is still there after the run"
echo "WM_DELETE_WINDOW: status 0, window gone"
