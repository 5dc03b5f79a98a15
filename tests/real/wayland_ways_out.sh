#!/usr/bin/env bash
# The ways a run on a real Wayland compositor (sway) ends, and what must
# not hold it. From a shell in a real terminal (tmux): one key ends the run
# with status 0 and the terminal as before; the compositor killed under the
# run ends it with status 1, one line on standard error naming the display,
# the terminal as before; the compositor stopped (kill -STOP, as a frozen
# remote display would be) holds nothing: a key in the terminal ends the
# run at once with status 0, and SIGTERM ends it by that signal, within a
# frame, with nothing on standard error. Without a terminal: the window
# killed (swaymsg kill) ends the run with status 0; a flood of focus
# changes (the workspace switched away and back, 2,000 times a second)
# leaves no 50 ms without a picture, and a key still ends the run within
# 100 ms of its sending.
. "$(dirname "$0")/../../support/real.sh"
. "$(dirname "$0")/../../support/wayland.sh"

# ends_with NAME STATUS HOW: runs gravdemo from a script in a fresh pane
# and ends the run: HOW is "keys KEY", "lost" (sway killed),
# "stalled-key" or "stalled-signal SIG" (sway stopped for 2 s first, long
# enough for what gravdemo sends to fill the connection, then continued
# once the run has ended).
ends_with() { pane_case "$1" "$2" "WAYLAND_DISPLAY=$WAYLAND_DISPLAY" end_by "$1" "$3"; }
end_by() {
  local name=$1 how=$2
  case $how in
    keys*) tm send-keys -t t "${how#keys }" ;;
    lost) sway_stop KILL ;;
    stalled*)
      kill -STOP "$sway_pid"
      sleep 2
      if ! alive "$gd_pid"; then
        kill -CONT "$sway_pid"
        tmux_wait_file "$work/status"
        fail "$name: the run ended with sway stopped, status $(cat "$work/status"); stderr: $(cat "$work/stderr")"
      fi
      if [ "$how" = stalled-key ]; then tmux_type e; else kill -s "${how#stalled-signal }" "$gd_pid"; fi
      wait_until 1 gd_ended || fail "$name: the run still going 1 s after, with sway stopped"
      kill -CONT "$sway_pid"
      ;;
  esac
}

sway_start
ends_with key 0 "keys q"
ends_with stalled-key 0 stalled-key
[ ! -s "$work/stderr" ] || fail "stalled, then a key: standard error: $(cat "$work/stderr")"
echo "stalled, then a key: ended within 1 s, nothing on standard error"
ends_with stalled-sigterm $((128 + 15)) "stalled-signal TERM"
[ ! -s "$work/stderr" ] || fail "stalled, then SIGTERM: standard error: $(cat "$work/stderr")"
echo "stalled, then SIGTERM: ended within 1 s, nothing on standard error"
ends_with lost 1 lost
line="gravdemo: lost the Wayland compositor at WAYLAND_DISPLAY=$WAYLAND_DISPLAY: "
if [ "$(wc -l <"$work/stderr")" -ne 1 ] || [[ $(cat "$work/stderr") != "$line"* ]]; then
  fail "the compositor lost: standard error: $(cat "$work/stderr")"
fi
echo "the compositor lost: $(cat "$work/stderr")"

sway_start
for run in 1 2 3; do
  gd_start
  wl_window
  sleep 0.$((run * 2))
  to_window kill
  gd_wait 10
  [ "$gd_status" -eq 0 ] || fail "run $run: swaymsg kill ended it with status $gd_status"
done
echo "the window killed (swaymsg kill), 3 runs: status 0, nothing on standard error"

gd_start LD_PRELOAD="$WAYLAND_SHIM" ASAN_OPTIONS=verify_asan_link_order=0 \
  GRAVDEMO_SHIM_PRESENTS="$work/presents"
wl_window
sleep 0.5
sway_flood 2000 4 &
own $!
flooding=$!
sleep 2
# A key pressed while the other workspace is shown goes to no window: ten
# of them, a millisecond apart, and the time counts from the first.
ms=$(wl_key_timed -d 1 qqqqqqqqqq) || fail "flooded: the keys did not end the run"
wait "$flooding" || fail "the flood of focus changes failed"
forget "$flooding"
gd_wait 10
[ "$gd_status" -eq 0 ] || fail "flooded: the key ended the run with status $gd_status"
read -r n _ _ gap <"$work/presents"
gap_ms=$(awk -v g="$gap" 'BEGIN { printf "%.1f", g / 1e6 }')
echo "flooded with focus changes: $n pictures, at most $gap_ms ms apart; the key ended it in $ms ms"
awk -v g="$gap_ms" -v k="$ms" 'BEGIN { exit !(g <= 50 && k <= 100) }' ||
  fail "flooded: $gap_ms ms without a picture, the key took $ms ms"
