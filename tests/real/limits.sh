#!/usr/bin/env bash
# Odd process set-ups on a real X server. Started with standard input,
# output and error closed, the program opens them on /dev/null before the
# display takes a descriptor: a mouse move or a lone modifier over the
# window is no key. Short of file descriptors (ulimit -n) or of memory
# (ulimit -v) it fails to start with the one "Graphics error:" line naming
# the shortage, status 1, and nothing on standard error.
. "$(dirname "$0")/../../support/real.sh"

# start_fails NAME TEXT LIMIT...: runs gravdemo under the ulimit options
# and checks its one line starts with "Graphics error: TEXT".
start_fails() {
  local name=$1 text=$2 status=0
  shift 2
  # Only 0, 1 and 2 are passed on: the limit then counts from 3.
  (
    for fd in "/proc/$BASHPID/fd"/*; do
      fd=${fd##*/}
      [ "$fd" -le 2 ] || eval "exec $fd>&-" 2>/dev/null || true
    done
    ulimit "$@" && exec "$GRAVDEMO"
  ) </dev/null >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "$name: status $status; $(cat "$work/out" "$work/err")"
  [ ! -s "$work/err" ] || fail "$name: wrote on standard error: $(cat "$work/err")"
  [ "$(wc -l <"$work/out")" -eq 1 ] || fail "$name: not one line: $(cat "$work/out")"
  grep -q "^Graphics error: $text" "$work/out" || fail "$name: $(cat "$work/out")"
  echo "$name: status 1, $(cat "$work/out")"
}

x_start 800x600
"$GRAVDEMO" <&- >&- 2>&- &
gd_pid=$!
own "$gd_pid"
gd_window
xdotool mousemove --window "$win" 10 10 mousemove --window "$win" 300 200
xdotool windowfocus --sync "$win" key Shift_L
gd_alive_after 0.5 "a mouse move and Shift, started with descriptors 0, 1 and 2 closed"
echo "descriptors 0, 1 and 2 closed: a mouse move and Shift end nothing"
xdotool key q
gd_wait 10
[ "$gd_status" -eq 0 ] || fail "descriptors 0, 1 and 2 closed: q ended the run with status $gd_status"
echo "then q: status 0"

start_fails "ulimit -n 4" "Out of file descriptors" -n 4

if sanitized; then
  echo "ulimit -v: skipped, AddressSanitizer needs far more address space than any limit leaves"
  exit 0
fi
# The memory a run takes at scale 1.
gd_start
gd_window
peak=$(awk '/^VmPeak/ { print $2 }' /proc/"$gd_pid"/status)
gd_end_by_key "the run measured at scale 1"

# Limits from 3 MiB under that, in steps of 100 KiB, up to the first that
# lets the window open: each fails somewhere else in SDL or Xlib, and each
# must be the one line, not an abort or a library's message. Below the
# range the libraries cannot even be loaded, before the program runs.
lines=0
for ((v = peak - 3072; v <= peak + 1024; v += 100)); do
  status=0
  (ulimit -v "$v" && exec timeout 1 "$GRAVDEMO") </dev/null >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -ne 124 ] || break
  [ "$status" -ne 127 ] || continue
  # shellcheck disable=SC2015 # any one false fails
  [ "$status" -eq 1 ] && [ ! -s "$work/err" ] && [ "$(wc -l <"$work/out")" -eq 1 ] &&
    grep -q '^Graphics error: ' "$work/out" ||
    fail "ulimit -v $v: status $status; $(cat "$work/out" "$work/err")"
  lines=$((lines + 1))
done
[ "$status" -eq 124 ] || fail "no limit up to $((peak + 1024)) KiB lets the window open"
echo "ulimit -v from $((peak - 3072)) KiB: $lines failed starts, each one line; the window opens at $v KiB"
x_stop

# Enough to start SDL and reach the display, not for a window three times
# larger.
x_start 2560x1600
start_fails "ulimit -v $((peak + 1024))" "Out of memory" -v $((peak + 1024))
