#!/usr/bin/env bash
# Real key events on a real X server: a modifier pressed alone is not a key;
# a letter ends the run with status 0 and takes the window away.
. "$(dirname "$0")/../../support/real.sh"

x_start
gd_start
gd_window
xdotool windowfocus --sync "$win"
for k in Shift_L Shift_R Control_L Control_R Alt_L Super_L Caps_Lock; do
  xdotool key "$k"
  gd_alive_after 0.3 "$k alone"
  echo "$k alone: still running"
done
xdotool key q
gd_wait 10
[ "$gd_status" -eq 0 ] || fail "a letter ended the run with status $gd_status"
window_gone || fail "the window is still there after the run"
echo "q: ended with status 0, window gone"
