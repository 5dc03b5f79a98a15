#!/usr/bin/env bash
# How long a key takes to end the run on a real X server: from the key's
# sending to the process's end, over ten runs, each pressed after the
# frames have been running a while; once in the window, and once typed in
# the terminal the program runs in (a pseudo-terminal of window_tool's). A
# key wakes the wait between frames and ends the run at once, so the time
# is well under one frame (17 ms); the figures are printed, and only a
# median over that fails the test.
. "$(dirname "$0")/../../support/real.sh"

# Prints "min median max" of the ten times given.
spread() {
  printf '%s\n' "$@" | sort -g |
    awk '{ t[NR] = $1 } END { printf "%s %s %s\n", t[1], (t[5] + t[6]) / 2, t[NR] }'
}

x_start 1024x768
window=() terminal=()
for run in 1 2 3 4 5 6 7 8 9 10; do
  gd_start
  gd_window
  xdotool windowfocus --sync "$win"
  sleep 0.$((run % 4 + 2))
  ms=$("$WINDOW_TOOL" press q "$gd_pid") || fail "run $run: the key did not end it"
  gd_wait 10
  [ "$gd_status" -eq 0 ] || fail "run $run: status $gd_status"
  window+=("$ms")
  ms=$("$WINDOW_TOOL" type $((run % 4 * 100 + 200)) "$GRAVDEMO") ||
    fail "run $run: a key typed in the terminal did not end it with status 0"
  terminal+=("$ms")
done
for where in window terminal; do
  declare -n times=$where
  read -r min median max < <(spread "${times[@]}")
  echo "key to exit, $where, over ${#times[@]} runs: min $min ms, median $median ms, max $max ms"
  # A sanitized build checks for leaks on its way out, which takes far longer.
  if sanitized; then
    echo "sanitized build: the times include the leak check at exit, so they pass or fail nothing"
    continue
  fi
  awk -v m="$median" 'BEGIN { exit !(m < 17) }' || fail "median key to exit, $where, $median ms, over one frame"
done
