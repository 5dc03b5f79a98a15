#!/usr/bin/env bash
# Closing the window as a window manager asks it to (WM_DELETE_WINDOW) ends
# the run with status 0.
. "$(dirname "$0")/../../support/real.sh"

x_start
gd_start
gd_window
gd_alive_after 0.3 "opening its window"
"$WINDOW_TOOL" close "$win"
gd_wait 10
[ "$gd_status" -eq 0 ] || fail "closing the window ended the run with status $gd_status"
window_gone || fail "the window is still there after the run"
echo "WM_DELETE_WINDOW: ended with status 0, window gone"
