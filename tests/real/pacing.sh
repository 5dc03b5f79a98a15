#!/usr/bin/env bash
# How much of one core gravdemo and the X server use while the frames are
# paced to the refresh, and for comparison with pacing turned off. Prints
# figures: the machine decides them, so they pass or fail nothing.
. "$(dirname "$0")/../../support/real.sh"

# Prints the share of one core each of the given processes used over $1 s.
share() {
  local secs=$1 p
  shift
  local t0 t1 before=() after=()
  t0=$(date +%s%N)
  for p in "$@"; do before+=("$(cpu_ns "$p")"); done
  sleep "$secs"
  t1=$(date +%s%N)
  for p in "$@"; do after+=("$(cpu_ns "$p")"); done
  for i in "${!before[@]}"; do
    awk -v c=$((after[i] - before[i])) -v t=$((t1 - t0)) 'BEGIN { printf " %.1f %%", 100 * c / t }'
  done
}

measure() {
  local label=$1
  shift
  gd_start "$@"
  gd_window
  sleep 1
  read -r g _ x _ <<<"$(share 4 "$gd_pid" "$xvfb_pid")"
  echo "$label: gravdemo $g % of one core, Xvfb $x % (over 4 s)"
  gd_end_by_key "$label"
}

x_start 1600x1200
measure "paced to the refresh"
measure "SDL_RENDER_VSYNC=0" SDL_RENDER_VSYNC=0
