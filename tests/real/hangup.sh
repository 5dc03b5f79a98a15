#!/usr/bin/env bash
# A terminal that hangs up costs nothing: gravdemo runs with SIGHUP ignored
# (trap '' HUP) in a real terminal, which is then closed (the tmux server
# ended, its side of the pseudo-terminal with it). The run goes on, its
# window still ending at a key, at no more than twice the paced cost it had
# before and at most 3 wakeups a frame: the hung-up terminal, which would
# wake every wait at once, is watched no more.
. "$(dirname "$0")/../../support/real.sh"

switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'
}

# Sets share (per cent of one core) and wakes (a frame) over 2 s.
measure() {
  local t0 t1 c0 c1 s0 s1
  t0=$(date +%s%N) c0=$(cpu_ns "$gd_pid") s0=$(switches "$gd_pid")
  sleep 2
  t1=$(date +%s%N) c1=$(cpu_ns "$gd_pid") s1=$(switches "$gd_pid")
  share=$(awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / t }')
  wakes=$(awk -v s=$((s1 - s0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", s / (t / 1e9 * 60) }')
}

x_start 1024x768
# gravdemo runs under the pane's shell, not in its place: the shell leads
# the terminal's session, and only a session's leader is continued as well
# as hung up, which would have gravdemo look at its terminal afresh.
cat >"$work/case" <<CASE
trap '' HUP
SDL_VIDEODRIVER=x11 DISPLAY=$DISPLAY $(gd_writing_pid)
CASE
tmux_start "$work/case"
gd_from_pane
wait_single_keys
gd_window
sleep 0.5
measure
before=$share
echo "in the terminal: $share % of one core, $wakes wakeups a frame"
tm kill-server
sleep 0.5
alive "$gd_pid" || fail "the terminal hung up, SIGHUP ignored, and the run ended"
measure
echo "the terminal hung up: $share % of one core, $wakes wakeups a frame"
awk -v a="$share" -v b="$before" 'BEGIN { exit !(a <= 2 * b) }' ||
  fail "the terminal hung up: $share % of one core, over twice the $before % before"
awk -v w="$wakes" 'BEGIN { exit !(w <= 3) }' || fail "the terminal hung up: $wakes wakeups a frame, over 3"
xdotool windowfocus --sync "$win" key q
wait_until 10 gd_ended || fail "a key in the window did not end the run once the terminal hung up"
forget "$gd_pid"
echo "then a key in the window ended it"
