#!/usr/bin/env bash
# A flood of events from the display holds nothing: while the input focus
# moves 2,000 times a second between gravdemo's window and the root window,
# frames still come at 60 a second and a key in the window ends the run at
# once (under 100 ms). Prints the key's time and the frames a second.
. "$(dirname "$0")/../../support/real.sh"

x_start 1024x768
gd_start LD_PRELOAD="$DISPLAY_SHIM" ASAN_OPTIONS=verify_asan_link_order=0 \
  GRAVDEMO_SHIM_PRESENTS="$work/presents"
gd_window
xdotool windowfocus --sync "$win"
"$WINDOW_TOOL" focus "$win" 2000 3 &
flood=$!
own "$flood"
sleep 1.5
ms=$("$WINDOW_TOOL" press q "$gd_pid") || fail "the key did not end the run during the flood"
gd_wait 10
[ "$gd_status" -eq 0 ] || fail "a key during the flood ended the run with status $gd_status"
read -r n first last <"$work/presents"
fps=$(awk -v n="$n" -v f="$first" -v l="$last" 'BEGIN { printf "%.1f", (n - 1) * 1e9 / (l - f) }')
echo "2,000 focus changes a second: key to exit $ms ms, $fps frames a second"
awk -v m="$ms" 'BEGIN { exit !(m < 100) }' || fail "during the flood a key took $ms ms to end the run"
awk -v f="$fps" 'BEGIN { exit !(f >= 57) }' || fail "during the flood $fps frames a second, not 60"
