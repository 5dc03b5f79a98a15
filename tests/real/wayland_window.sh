#!/usr/bin/env bash
# The window on a real Wayland compositor, sway: tiled, it fills its tile
# and shows the screen at the largest whole scale that fits, centred on
# black bars, in the VGA palette only, on an output of scale 1 and of scale
# 2 (where its pixels are twice the window's size, so the picture stays
# crisp), on a second output of another scale and when an output's scale
# changes under the run; floating, it opens at the largest whole multiple of 640 x 480 that
# fits the output. Resized and made fullscreen it keeps a whole scale and
# shows the same screen pixel for pixel; smaller than the screen, it shows
# all of it scaled down, no lit pixel lost. A modifier alone is not a key;
# a letter ends the run with status 0 and takes the window away.
. "$(dirname "$0")/../../support/real.sh"
. "$(dirname "$0")/../../support/wayland.sh"

# Output size and scale, and what the tiled window shows.
opening=(
  "1920x1080 1 window 1916x1053 scale 2 origin 318,46"
  "1920x1080 2 window 1912x1026 scale 2 origin 316,33"
  "1280x800 2 window 1272x746 scale 1 origin 316,133"
)
for row in "${opening[@]}"; do
  read -r output scale expect <<<"$row"
  sway_start "$output" "$scale"
  gd_start
  wl_window
  shows_within 5 "output $output at scale $scale, tiled" "$expect"
  gd_end_by_key "output $output at scale $scale"
  sway_stop
done

# Two outputs, of scales 1 and 2: the floating window moved to the second
# takes its scale, and follows that output's scale when it changes under
# the run. An odd size tells the window's own pixels at that scale from
# the compositor's enlargement of its pixels at scale 1. sway moves the
# outputs apart when one's scale changes, and the window back inside its
# output by hand.
sway_outputs=2 sway_start 1920x1080 1 'output HEADLESS-2 resolution 3840x2160 scale 2 position 1920 0' \
  'for_window [app_id="gravdemo$"] floating enable, border none, resize set 701 501'
gd_start
wl_window
# swaymsg's command, and what the window shows after it.
steps=("|window 701x501 scale 1 origin 30,10"
  "[app_id=\"gravdemo\$\"] move output HEADLESS-2|window 1402x1002 scale 2 origin 61,21"
  "output HEADLESS-2 scale 3; [app_id=\"gravdemo\$\"] move position center|window 2103x1503 scale 3 origin 91,31")
for step in "${steps[@]}"; do
  command=${step%|*}
  [ -z "$command" ] || sw "$command"
  shows_within 5 "${command:-opened} on two outputs" "${step#*|}"
done
gd_end_by_key "two outputs"
sway_stop

# Floating, on a still picture: gravdemo-paths shows where the bodies went
# in the first 200 frames, and whatever the window's size the same screen.
sway_start 1920x1080 1 'for_window [app_id="gravdemo$"] floating enable, border none'
gd_run "$GRAVDEMO_PATHS" 200
wl_window
shows_within 10 "floating, gravdemo-paths" "window 1280x960 scale 2 origin 0,0"
picture=$(grep -o 'screen [0-9a-f]*' "$work/report")
for resized in "1500x1000 scale 2 origin 110,20" "700x900 scale 1 origin 30,210" \
  "fullscreen scale 2 origin 320,60"; do
  read -r to rest <<<"$resized"
  if [ "$to" = fullscreen ]; then
    to_window fullscreen enable
    to=1920x1080
  else
    to_window resize set "${to%x*}" "${to#*x}"
  fi
  shows_within 5 "resized to $to" "window $to $rest"
  grep -q "$picture" "$work/report" || fail "resized to $to, another picture: $(cat "$work/report")"
done
cp "$work/shot.png" "$work/full.png"
to_window fullscreen disable
wait_until 5 wl_window_size_is 700x900 || fail "fullscreen left, the window is $(wl_window_size)"
# Smaller than the screen in one dimension or both (sway keeps a floating
# window at least 75 x 50).
small=("639x480 picture 639x479 origin 0,0" "640x240 picture 320x240 origin 160,0"
  "320x240 picture 320x240 origin 0,0" "100x100 picture 100x75 origin 0,12")
for resized in "${small[@]}"; do
  read -r to rest <<<"$resized"
  to_window resize set "${to%x*}" "${to#*x}"
  shows_within 5 "resized to $to" "window $to $rest" "$work/full.png"
done
gd_end_by_key "gravdemo-paths resized"

# Keys: a modifier alone, as the virtual keyboard's own keymap names it, is
# not one; a letter ends the run with status 0 and takes the window away.
gd_start
wl_window
for k in Shift_L Shift_R Control_L Control_R Alt_L Super_L Caps_Lock ISO_Level3_Shift; do
  wl_key -k "$k"
  gd_alive_after 0.2 "$k alone"
done
echo "Shift, Control, Alt, Super, Caps Lock and AltGr alone: still running"
wl_key q
gd_wait 10
[ "$gd_status" -eq 0 ] || fail "a letter ended the run with status $gd_status"
wl_window_gone || fail "the window is still there after the run"
echo "q: ended with status 0, window gone"
