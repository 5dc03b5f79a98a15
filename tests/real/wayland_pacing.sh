#!/usr/bin/env bash
# What a run costs on a real Wayland compositor (sway, on its software
# renderer) beside a virtual X server (Xvfb) of the same size, side by side
# in one run, over three rounds of each (min / median / max): the share of
# one core gravdemo and the display server use, the frames a second, the
# wakeups a frame over all gravdemo's threads, and how long a key takes to
# end the run, in the window and in the terminal. On Wayland the frames run
# at 60 a second, with at most 3 wakeups a frame, and a key in the window
# ends the run within a frame, its median within 10 ms of X11's. The shares
# depend on the machine and what else runs, so they pass or fail nothing.
. "$(dirname "$0")/../../support/real.sh"
. "$(dirname "$0")/../../support/wayland.sh"

switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'
}

# Each figure is kept in a file of its own, one line a run: keep FIGURE ON
# VALUE; spread FIGURE ON prints min / median / max, values FIGURE ON the
# values, one a line.
keep() { echo "$3" >>"$work/$1.$2"; }
values() { cat "$work/$1.$2"; }
spread() { sort -g "$work/$1.$2" | awk '{ v[NR] = $1 } END { printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
median() { sort -g "$work/$1.$2" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# run x11|wayland SECONDS: starts gravdemo on that display with its shim,
# lets it settle, and over SECONDS measures the share of one core it and
# its display server use (cpu, scpu), its wakeups a frame (sleeps) and
# threads; after a key has ended it, fps holds the pictures a second.
run() {
  local on=$1 secs=$2 server t0 t1 c0 c1 s0 s1 w0 w1 n first last
  if [ "$on" = x11 ]; then
    server=$xvfb_pid
    gd_start -u WAYLAND_DISPLAY DISPLAY="$x_display" LD_PRELOAD="$DISPLAY_SHIM" ASAN_OPTIONS=verify_asan_link_order=0 \
      GRAVDEMO_SHIM_PRESENTS="$work/presents"
    DISPLAY=$x_display gd_window
  else
    server=$sway_pid
    gd_start -u DISPLAY LD_PRELOAD="$WAYLAND_SHIM" ASAN_OPTIONS=verify_asan_link_order=0 \
      GRAVDEMO_SHIM_PRESENTS="$work/presents"
    wl_window
  fi
  sleep 1
  t0=$(date +%s%N) c0=$(cpu_ns "$gd_pid") s0=$(cpu_ns "$server") w0=$(switches "$gd_pid")
  sleep "$secs"
  t1=$(date +%s%N) c1=$(cpu_ns "$gd_pid") s1=$(cpu_ns "$server") w1=$(switches "$gd_pid")
  threads=$(find /proc/"$gd_pid"/task -mindepth 1 -maxdepth 1 | wc -l)
  if [ "$on" = x11 ]; then DISPLAY=$x_display xdotool windowfocus --sync "$win" key q; else wl_key q; fi
  gd_wait 10
  [ "$gd_status" -eq 0 ] || fail "$on: a key ended the run with status $gd_status"
  read -r n first last _ <"$work/presents"
  fps=$(awk -v n="$n" -v f="$first" -v l="$last" 'BEGIN { printf "%.1f", (n - 1) * 1e9 / (l - f) }')
  cpu=$(awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / t }')
  scpu=$(awk -v c=$((s1 - s0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / t }')
  sleeps=$(awk -v s=$((w1 - w0)) -v t=$((t1 - t0)) -v f="$fps" 'BEGIN { printf "%.2f", s / (t / 1e9 * f) }')
}

# A key in the window, from its sending to the run's end, in ms.
window_key_ms() {
  local on=$1
  if [ "$on" = x11 ]; then
    gd_start -u WAYLAND_DISPLAY DISPLAY="$x_display"
    DISPLAY=$x_display gd_window
    DISPLAY=$x_display xdotool windowfocus --sync "$win"
    sleep 0.3
    ms=$(DISPLAY=$x_display "$WINDOW_TOOL" press q "$gd_pid") || fail "x11: the key did not end it"
  else
    gd_start -u DISPLAY
    wl_window
    sleep 0.3
    ms=$(wl_key_timed) || fail "wayland: the key did not end it"
  fi
  gd_wait 10
  [ "$gd_status" -eq 0 ] || fail "$on: the key ended the run with status $gd_status"
}

x_start 1920x1080
x_display=$DISPLAY
sway_start 1920x1080
for _ in 1 2 3; do
  for on in x11 wayland; do
    run "$on" 3
    keep cpu "$on" "$cpu"
    keep scpu "$on" "$scpu"
    keep fps "$on" "$fps"
    keep sleeps "$on" "$sleeps"
    keep threads "$on" "$threads"
  done
done
for _ in 1 2 3 4 5; do
  for on in x11 wayland; do
    window_key_ms "$on"
    keep window "$on" "$ms"
    if [ "$on" = x11 ]; then
      ms=$(env -u WAYLAND_DISPLAY DISPLAY="$x_display" "$WINDOW_TOOL" type 300 "$GRAVDEMO")
    else
      ms=$(env -u DISPLAY "$WINDOW_TOOL" type 300 "$GRAVDEMO")
    fi || fail "$on: a key typed in the terminal did not end it with status 0"
    keep terminal "$on" "$ms"
  done
done
row() { printf '%-36s %-26s %s\n' "$1" "$2" "$3"; }
figure() { row "$1" "$(spread "$2" wayland)" "$(spread "$2" x11)"; }
row "over 3 runs (min / median / max)" "Wayland (sway)" "X11 (Xvfb)"
figure "gravdemo, % of one core" cpu
figure "the display server, % of one core" scpu
figure "frames a second" fps
figure "wakeups a frame, all threads" sleeps
figure "gravdemo's threads" threads
figure "key to exit, window, ms (5 runs)" window
figure "key to exit, terminal, ms (5 runs)" terminal

for f in $(values fps wayland); do
  awk -v f="$f" 'BEGIN { exit !(f >= 57 && f <= 63) }' || fail "Wayland: $f frames a second, not 60"
done
for w in $(values sleeps wayland); do
  awk -v w="$w" 'BEGIN { exit !(w <= 3) }' || fail "Wayland: $w wakeups a frame, over 3"
done
if sanitized; then
  echo "sanitized build: the key times include the leak check at exit, so they pass or fail nothing"
  exit 0
fi
wl=$(median window wayland) x=$(median window x11)
awk -v w="$wl" -v x="$x" 'BEGIN { exit !(w < 17 && w <= x + 10) }' ||
  fail "median key to exit in the window: Wayland $wl ms, X11 $x ms"
