#!/usr/bin/env bash
# The pace of a run on a real X server, and what it costs. Paced, the
# frames run at 60 a second whatever refresh the display reports (a shim
# preloaded between gravdemo and SDL makes it report 120 and 144 Hz, as
# Xvfb reports none) and the process sleeps between them: it fails if it
# wakes more than 3 times a frame. Prints, over three runs (min, median,
# max), how much of one core gravdemo and the X server use paced, and the
# paced cost as a multiple of the frame's own arithmetic at 60 a second;
# then the same unpaced, which still shows a picture per refresh. The
# shares depend on the machine, so they pass or fail nothing.
. "$(dirname "$0")/../../support/real.sh"

# Voluntary context switches over all its threads: each is one sleep of the
# process, ended by one wakeup.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'
}

# run SECONDS ENV...: starts gravdemo with the shim, lets it settle, and
# over SECONDS measures the share of one core it and Xvfb use (cpu, xcpu)
# and its sleeps (sleeps); after a key has ended it, fps holds the frames
# shown a second over the whole run.
run() {
  local secs=$1 t0 t1 c0 c1 x0 x1 s0 s1 n first last
  shift
  gd_start LD_PRELOAD="$DISPLAY_SHIM" ASAN_OPTIONS=verify_asan_link_order=0 \
    GRAVDEMO_SHIM_PRESENTS="$work/presents" "$@"
  gd_window
  sleep 1
  t0=$(date +%s%N) c0=$(cpu_ns "$gd_pid") x0=$(cpu_ns "$xvfb_pid") s0=$(switches "$gd_pid")
  sleep "$secs"
  t1=$(date +%s%N) c1=$(cpu_ns "$gd_pid") x1=$(cpu_ns "$xvfb_pid") s1=$(switches "$gd_pid")
  gd_end_by_key "$*"
  read -r n first last _ <"$work/presents"
  fps=$(awk -v n="$n" -v f="$first" -v l="$last" 'BEGIN { printf "%.1f", (n - 1) * 1e9 / (l - f) }')
  cpu=$(awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / t }')
  xcpu=$(awk -v c=$((x1 - x0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / t }')
  sleeps=$(awk -v s=$((s1 - s0)) -v t=$((t1 - t0)) -v f="$fps" 'BEGIN { printf "%.2f", s / (t / 1e9 * f) }')
}

# Min, median and max of the numbers given.
spread() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

paced_at() {
  local hz=$1
  awk -v f="$fps" 'BEGIN { exit !(f >= 57 && f <= 63) }' ||
    fail "paced, display reporting $hz Hz: $fps frames a second, not 60"
}

x_start 1600x1200
arithmetic=$(awk -v ns="$("$FRAME_COST")" 'BEGIN { printf "%.2f", ns * 60 / 1e7 }')
cpus=() xcpus=() multiples=() wakeups=()
for _ in 1 2 3; do
  run 4
  paced_at "no refresh rate (SDL's 60)"
  awk -v w="$sleeps" 'BEGIN { exit !(w <= 3) }' || fail "paced: $sleeps wakeups a frame, over 3"
  cpus+=("$cpu") xcpus+=("$xcpu") wakeups+=("$sleeps")
  multiples+=("$(awk -v c="$cpu" -v a="$arithmetic" 'BEGIN { printf "%.1f", c / a }')")
done
echo "paced, over 3 runs (min / median / max): gravdemo $(spread "${cpus[@]}") % of one core," \
  "$(spread "${multiples[@]}") times the frame's own arithmetic at 60 a second ($arithmetic %);" \
  "Xvfb $(spread "${xcpus[@]}") %; $(spread "${wakeups[@]}") wakeups a frame"
for hz in 120 144; do
  run 2 GRAVDEMO_SHIM_REFRESH=$hz
  paced_at $hz
  echo "paced, display reporting $hz Hz: $fps frames a second"
done
# Unpaced, a picture is still shown at most once a refresh: more than 60 a
# second shows the shim's refresh reached the program. Every picture waits
# for the X server, which a busy machine can hold back for a while (once in
# about twenty runs here, 30 a second): a second run must then show it.
one_a_refresh() { awk -v f="$fps" 'BEGIN { exit !(f > 75 && f <= 125) }'; }
run 4 GRAVDEMO_SHIM_REFRESH=120 SDL_RENDER_VSYNC=0
if ! one_a_refresh; then
  echo "SDL_RENDER_VSYNC=0, display reporting 120 Hz: $fps pictures a second; once more"
  run 4 GRAVDEMO_SHIM_REFRESH=120 SDL_RENDER_VSYNC=0
  one_a_refresh ||
    fail "SDL_RENDER_VSYNC=0, display reporting 120 Hz: $fps pictures a second, not one a refresh"
fi
echo "SDL_RENDER_VSYNC=0, display reporting 120 Hz: gravdemo $cpu % of one core, Xvfb $xcpu %," \
  "$fps pictures shown a second"
