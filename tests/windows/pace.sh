#!/usr/bin/env bash
# gravdemo.exe's pace under Wine on an X server with i3: 60 frames a second,
# and at most 3 wakeups a frame, counted by Wine's relay trace of each
# frame's GdiFlush and each wait (prefix.sh has the trace name only these).
# Then prints, over three runs each (min / median / max), the share of one
# core the paced program takes under Wine (with the Wine server's share
# that it causes) beside the Linux program's on the same display, taken in
# turns. The shares depend on the machine, so they pass or fail nothing.
. "$(dirname "$0")/wine.sh"

x_start_i3 1600x1200

# The relay trace: calls of each traced function, with their times.
gd_run env WINEDEBUG=-all,+relay,+timestamp wine "$GRAVDEMO_EXE"
gd_window
sleep 4
xdotool windowfocus --sync "$win" key q
wait_until 10 gd_ended || fail "gravdemo.exe still running after the key"
forget "$gd_pid"
read -r fps wakeups < <(awk -F: '
  /:Call gdi32\.GdiFlush/ { t = $1 + 0; if (!first) first = t; last = t; frames++ }
  /:Call user32\.MsgWaitForMultipleObjectsEx/ { waits++ }
  END { if (frames < 2) { print 0, 0; exit } printf "%.1f %.2f\n", (frames - 1) / (last - first), waits / frames }
' "$work/gd.err")
awk -v f="$fps" 'BEGIN { exit !(f >= 57 && f <= 63) }' || fail "$fps frames a second, not 60"
awk -v w="$wakeups" 'BEGIN { exit !(w <= 3) }' || fail "$wakeups wakeups a frame, over 3"
echo "paced under Wine: $fps frames a second, $wakeups wakeups a frame"
wine_end

server_pid() { pgrep -n -x wineserver64 || pgrep -n -x wineserver || echo 0; }

# share START_NS END_NS CPU0 CPU1: percent of one core.
share() { awk -v c=$(($4 - $3)) -v t=$(($2 - $1)) 'BEGIN { printf "%.2f", 100 * c / t }'; }

# measure COMMAND...: starts it, lets it settle, measures 3 s of its CPU
# (and the Wine server's, if one runs) and Xvfb's, ends it with a key;
# sets cpu and xcpu.
measure() {
  local t0 t1 c0 c1 x0 x1 w s0=0 s1=0
  gd_run "$@"
  gd_window
  sleep 1
  # Only Wine's own run has a Wine server; one still ending after the last
  # run's would be gone before it is measured.
  w=0
  [ "$1" != wine ] || w=$(server_pid)
  t0=$(date +%s%N) c0=$(cpu_ns "$gd_pid") x0=$(cpu_ns "$xvfb_pid")
  [ "$w" = 0 ] || s0=$(cpu_ns "$w")
  sleep 3
  t1=$(date +%s%N) c1=$(cpu_ns "$gd_pid") x1=$(cpu_ns "$xvfb_pid")
  [ "$w" = 0 ] || s1=$(cpu_ns "$w")
  gd_end_by_key "$*"
  cpu=$(share "$t0" "$t1" $((c0 + s0)) $((c1 + s1)))
  xcpu=$(share "$t0" "$t1" "$x0" "$x1")
  wine_end
}

spread() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

linux=() linux_x=() wine=() wine_x=()
for _ in 1 2 3; do
  measure "$GRAVDEMO"
  linux+=("$cpu") linux_x+=("$xcpu")
  measure wine "$GRAVDEMO_EXE"
  wine+=("$cpu") wine_x+=("$xcpu")
done
echo "paced CPU, over 3 runs each (min / median / max), % of one core:" \
  "gravdemo.exe under Wine $(spread "${wine[@]}") (Xvfb $(spread "${wine_x[@]}"));" \
  "the Linux program $(spread "${linux[@]}") (Xvfb $(spread "${linux_x[@]}"))"
