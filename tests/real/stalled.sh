#!/usr/bin/env bash
# A display that stops answering holds nothing: with the X server stopped
# (kill -STOP, as a frozen remote display or a suspended VNC server would
# be) while gravdemo runs in a real terminal, a key in the terminal ends the
# run with status 0, and an ending signal ends it by that signal, each at
# once, with the terminal's settings as they were before. Prints how long
# each took, from the key or the signal to the process's end.
. "$(dirname "$0")/../../support/real.sh"

# stalled_end NAME STATUS HOW: HOW is "key" or "signal SIG".
stalled_end() {
  local name=$1 expected=$2 how=$3 t0 t1 ms
  rm -f "$work"/{before,after,status,pid}
  cat >"$work/case" <<CASE
$settings_before
SDL_VIDEODRIVER=x11 DISPLAY=$DISPLAY $(gd_writing_pid)
$status_after
CASE
  tmux_start "$work/case"
  gd_from_pane
  wait_single_keys
  sleep 0.3
  kill -STOP "$xvfb_pid"
  # Long enough for the program to be waiting on the server.
  sleep 0.3
  t0=$(date +%s%N)
  case $how in
    key) tmux_type q ;;
    signal*) kill -s "${how#signal }" "$gd_pid" ;;
  esac
  for _ in $(seq 1000); do
    alive "$gd_pid" || break
    sleep 0.002
  done
  t1=$(date +%s%N)
  alive "$gd_pid" && { kill -CONT "$xvfb_pid"; fail "$name: still running 2 s after, the X server stopped"; }
  kill -CONT "$xvfb_pid"
  forget "$gd_pid"
  tmux_wait_file "$work/after"
  same_settings "$work/before" "$work/after"
  [ "$(cat "$work/status")" = "$expected" ] || fail "$name: status $(cat "$work/status"), expected $expected"
  ms=$(((t1 - t0) / 1000000))
  echo "$name, the X server stopped: status $expected after $ms ms, stty -a as before"
  [ "$ms" -lt 100 ] || fail "$name: $ms ms to end, not at once"
}

x_start 1024x768
stalled_end key 0 key
stalled_end sigterm $((128 + 15)) "signal TERM"
stalled_end sigint $((128 + 2)) "signal INT"
stalled_end sighup $((128 + 1)) "signal HUP"
