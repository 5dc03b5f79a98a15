#!/usr/bin/env bash
# A flood of events from the display holds nothing: while the display sends
# gravdemo's window 2,000 events a second of one kind, a frame is still
# shown at least every 50 ms, at 60 a second, and a key in the window ends
# the run within 100 ms. Each kind of flood (window_tool flood) gets a run
# of its own on one X server, checked the same way; each prints the longest
# time without a new frame (through to the window's closing, so a run held
# to its end counts), the frames a second and the key's time.
. "$(dirname "$0")/../../support/real.sh"

# The input focus moved between the window and the root window, the window
# moved and resized by another client, a window manager's ConfigureNotify,
# the pointer warped inside the window.
kinds=(focus move resize configure pointer)
rate=2000
# The key comes this long into the flood, which goes on past it.
key_after=1.5
flood_secs=2

# check CONDITION MESSAGE: unless the awk condition holds, says why and
# counts a miss of this run.
check() {
  awk "BEGIN { exit !($1) }" && return
  echo "$kind: $2" >&2
  misses=$((misses + 1))
}

# flood_run KIND: one run under a flood of KIND; true when every check held.
flood_run() {
  kind=$1 misses=0
  # The key's time is the flood's: a sanitized build's leak check at exit,
  # which the other tests run, would add its own.
  gd_start LD_PRELOAD="$DISPLAY_SHIM" ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 \
    GRAVDEMO_SHIM_PRESENTS="$work/presents"
  gd_window
  xdotool windowfocus --sync "$win"
  "$WINDOW_TOOL" flood "$kind" "$win" "$rate" "$flood_secs" &
  flood=$!
  own "$flood"
  sleep "$key_after"
  ms=$("$WINDOW_TOOL" press q "$gd_pid") || fail "$kind: the key did not end the run during the flood"
  gd_wait 10
  [ "$gd_status" -eq 0 ] || fail "$kind: a key during the flood ended the run with status $gd_status"
  wait "$flood" || fail "$kind: window_tool flood failed"
  forget "$flood"
  read -r n first last gap <"$work/presents"
  [ "$n" -gt 1 ] || fail "$kind: $n frames shown"
  fps=$(awk -v n="$n" -v f="$first" -v l="$last" 'BEGIN { printf "%.1f", (n - 1) * 1e9 / (l - f) }')
  gap_ms=$(awk -v g="$gap" 'BEGIN { printf "%.1f", g / 1e6 }')
  echo "$rate $kind events a second: longest between frames $gap_ms ms, $fps frames a second," \
    "key to exit $ms ms"
  check "$gap_ms <= 50" "$gap_ms ms without a frame during the flood"
  check "$fps >= 57" "during the flood $fps frames a second, not 60"
  check "$ms < 100" "during the flood a key took $ms ms to end the run"
  [ "$misses" -eq 0 ]
}

# A shared machine can hold any one run for a moment: a kind that misses is
# measured once more, and fails when it misses again.
x_start 1024x768
fails=0
for kind in "${kinds[@]}"; do
  flood_run "$kind" && continue
  echo "$kind: measuring once more"
  flood_run "$kind" && continue
  echo "FAIL: $kind, twice" >&2
  fails=$((fails + 1))
done
[ "$fails" -eq 0 ] || fail "$fails of the kinds above"
