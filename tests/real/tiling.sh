#!/usr/bin/env bash
# Under a tiling window manager (i3): the window is tiled to the screen, and
# when a second window opens beside it, to half of it, narrower than
# 640 x 480. The run goes on, the whole screen shown scaled down, and a key
# then ends it with status 0.
. "$(dirname "$0")/../../support/real.sh"

need i3 i3-msg xmessage
x_start 1024x768
printf '# i3 config file (v4)\nfont pango:monospace 8\n' >"$work/i3.conf"
i3 -c "$work/i3.conf" >"$work/i3.log" 2>&1 &
own $!
wait_until 10 i3-msg -t get_version >/dev/null 2>&1 || fail "i3 did not start: $(cat "$work/i3.log")"

gd_start
gd_window
wider_than() { local s; s=$(window_size); [ "${s%x*}" -gt "$1" ]; }
wait_until 5 wider_than 640 || fail "i3 did not tile the window to the screen: $(window_size)"
echo "alone: tiled to $(window_size)"
xmessage -name beside "a second window" 2>/dev/null &
own $!
wait_until 10 eval '! wider_than 639' || fail "the window kept $(window_size) beside a second one"
gd_alive_after 0.5 "a second window opened beside it"
to=$(window_size)
wait_until 5 window_shows "window $to picture" >"$work/report" ||
  fail "beside a second window: $(screen_report 2>&1 || true)"
echo "beside a second window: still running, $(cat "$work/report")"
i3-msg -q '[title="^gravdemo$"] focus'
xdotool key q
gd_wait 10
[ "$gd_status" -eq 0 ] || fail "a key ended the run with status $gd_status"
echo "then q: status 0"
