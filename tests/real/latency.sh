#!/usr/bin/env bash
# How long a key in the window takes to end the run on a real X server at
# 60 Hz: from the key's sending to the process's end, over ten runs, each
# pressed after the frames have been running a while. A key seen by the
# poll ends the run at once, so the time is well under one refresh (17 ms);
# the figures are printed, and only a median over that fails the test.
. "$(dirname "$0")/../../support/real.sh"

x_start 1024x768
times=()
for run in 1 2 3 4 5 6 7 8 9 10; do
  gd_start
  gd_window
  xdotool windowfocus --sync "$win"
  sleep 0.$((run % 4 + 2))
  ms=$("$WINDOW_TOOL" press q "$gd_pid") || fail "run $run: the key did not end it"
  gd_wait 10
  [ "$gd_status" -eq 0 ] || fail "run $run: status $gd_status"
  times+=("$ms")
done
read -r min median max < <(printf '%s\n' "${times[@]}" | sort -g |
  awk '{ t[NR] = $1 } END { printf "%s %s %s\n", t[1], (t[5] + t[6]) / 2, t[NR] }')
echo "key to exit over ${#times[@]} runs: min $min ms, median $median ms, max $max ms"
# A sanitized build checks for leaks on its way out, which takes far longer.
if sanitized; then
  echo "sanitized build: the times include the leak check at exit, so they pass or fail nothing"
  exit 0
fi
awk -v m="$median" 'BEGIN { exit !(m < 17) }' || fail "median key to exit $median ms, over one refresh"
