#!/usr/bin/env bash
# What the paced run costs at each depth a virtual screen offers, side by
# side: one X server and one gravdemo per depth, all running at once and
# measured over the same three spans of 2 s. At every depth the window's
# pixels go to the X server as at 24 bits, only those that changed, so the
# run must cost at most twice what it costs at depth 24 (in the median of
# the three spans) and wake at most 3 times a frame, counting every thread.
# Prints each depth's share of one core (min / median / max).
. "$(dirname "$0")/../../support/real.sh"

depths=(24 30 16 15 8)
pids=()
for depth in "${depths[@]}"; do
  x_start 1024x768 "$depth"
  gd_start
  gd_window
  pids+=("$gd_pid")
done
sleep 1

# Voluntary context switches over all its threads: each is one sleep of the
# process, ended by one wakeup.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'
}

# Min, median and max of the numbers given.
spread() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A cpu wake
for _ in 1 2 3; do
  declare -A c0 s0
  t0=$(date +%s%N)
  for i in "${!depths[@]}"; do c0[$i]=$(cpu_ns "${pids[$i]}") s0[$i]=$(switches "${pids[$i]}"); done
  sleep 2
  t1=$(date +%s%N)
  for i in "${!depths[@]}"; do
    c=$(($(cpu_ns "${pids[$i]}") - c0[$i])) s=$(($(switches "${pids[$i]}") - s0[$i]))
    cpu[$i]+=" $(awk -v c="$c" -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / t }')"
    wake[$i]+=" $(awk -v s="$s" -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", s / (t / 1e9 * 60) }')"
  done
done
# shellcheck disable=SC2086 # the figures are words
base=$(median ${cpu[0]})
for i in "${!depths[@]}"; do
  # shellcheck disable=SC2086
  echo "depth ${depths[$i]}: gravdemo $(spread ${cpu[$i]}) % of one core," \
    "$(spread ${wake[$i]}) wakeups a frame"
  # shellcheck disable=SC2086
  awk -v m="$(median ${cpu[$i]})" -v b="$base" 'BEGIN { exit !(m <= 2 * b) }' ||
    fail "depth ${depths[$i]}: $(median ${cpu[$i]}) % of one core, over twice depth 24's $base %"
  for w in ${wake[$i]}; do
    awk -v w="$w" 'BEGIN { exit !(w <= 3) }' || fail "depth ${depths[$i]}: $w wakeups a frame, over 3"
  done
done
