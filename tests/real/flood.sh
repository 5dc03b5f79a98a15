#!/usr/bin/env bash
# A flood of events from the display holds nothing: while the display sends
# gravdemo's window 10,000 events a second of one kind, a frame is still
# shown at least every 50 ms, near 60 a second, and a key in the window ends
# the run within 100 ms. Each kind of flood (window_tool flood) gets a run
# of its own on one X server, checked the same way; each prints the longest
# time without a new frame (through to the window's closing, so a run held
# to its end counts), the frames a second and the key's time.
#
# A twin run with no flood goes on beside each flooded one, on the same X
# server: a shared machine can stop both for a moment, and what the twin
# shows of that, the flooded run is allowed too.
. "$(dirname "$0")/../../support/real.sh"

# The input focus moved between the window and the root window, the window
# moved and resized by another client, a window manager's ConfigureNotify,
# the pointer warped inside the window, the window's state as a window
# manager sets it.
kinds=(focus move resize configure pointer state)
# Fast enough that an event SDL answers with a round trip to the X server
# outruns its reading of the display even on an idle machine.
rate=10000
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

# run_env FILE: the environment of a measured run, its frames counted into
# FILE. The key's time is the flood's: a sanitized build's leak check at
# exit, which the other tests run, would add its own.
run_env() {
  echo "LD_PRELOAD=$DISPLAY_SHIM" ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 \
    "GRAVDEMO_SHIM_PRESENTS=$work/$1"
}

# presents FILE: sets fps and gap_ms from the frames counted in FILE.
presents() {
  read -r n first last gap <"$work/$1"
  [ "$n" -gt 1 ] || fail "$kind: $n frames shown in the $1 run"
  fps=$(awk -v n="$n" -v f="$first" -v l="$last" 'BEGIN { printf "%.1f", (n - 1) * 1e9 / (l - f) }')
  gap_ms=$(awk -v g="$gap" 'BEGIN { printf "%.1f", g / 1e6 }')
}

# The twin, at the screen's right, clear of the flooded window.
twin_start() {
  # shellcheck disable=SC2046 # run_env's words are whole
  env $(run_env twin) "$GRAVDEMO" </dev/null >"$work/twin.out" 2>&1 &
  twin_pid=$!
  own "$twin_pid"
  gd_window "$twin_pid"
  twin_win=$win
  xdotool windowmove --sync "$twin_win" 800 0
}

twin_end() {
  xdotool windowfocus --sync "$twin_win"
  "$WINDOW_TOOL" press q "$twin_pid" >/dev/null || fail "$kind: a key did not end the twin run"
  wait "$twin_pid" || fail "$kind: the twin run ended with status $?"
  forget "$twin_pid"
  [ ! -s "$work/twin.out" ] || fail "the twin run wrote: $(cat "$work/twin.out")"
  presents twin
  twin_fps=$fps twin_gap_ms=$gap_ms
}

# flood_run KIND: one run under a flood of KIND; true when every check held.
flood_run() {
  kind=$1 misses=0
  twin_start
  # shellcheck disable=SC2046
  gd_start $(run_env presents)
  gd_window "$gd_pid"
  # While the focus flood gives the focus to the root window, keys go to
  # the window under the pointer.
  xdotool windowfocus --sync "$win" mousemove --window "$win" 320 240
  "$WINDOW_TOOL" flood "$kind" "$win" "$rate" "$flood_secs" &
  flood=$!
  own "$flood"
  sleep "$key_after"
  ms=$("$WINDOW_TOOL" press q "$gd_pid") || fail "$kind: the key did not end the run during the flood"
  gd_wait 10
  [ "$gd_status" -eq 0 ] || fail "$kind: a key during the flood ended the run with status $gd_status"
  wait "$flood" || fail "$kind: window_tool flood failed"
  forget "$flood"
  twin_end
  presents presents
  echo "$rate $kind events a second: longest between frames $gap_ms ms" \
    "(twin $twin_gap_ms), $fps frames a second (twin $twin_fps), key to exit $ms ms"
  check "$gap_ms <= 50 || $gap_ms <= $twin_gap_ms" "$gap_ms ms without a frame during the flood"
  check "$fps >= 0.9 * $twin_fps" "during the flood $fps frames a second, the twin $twin_fps"
  check "$ms < 100" "during the flood a key took $ms ms to end the run"
  [ "$misses" -eq 0 ]
}

# A kind that misses is measured once more, and fails when it misses again.
x_start 1440x768
fails=0
for kind in "${kinds[@]}"; do
  flood_run "$kind" && continue
  echo "$kind: measuring once more"
  flood_run "$kind" && continue
  echo "FAIL: $kind, twice" >&2
  fails=$((fails + 1))
done
[ "$fails" -eq 0 ] || fail "$fails of the kinds above"
