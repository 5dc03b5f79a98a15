#!/usr/bin/env bash
# gravdemo.exe started from a Command Prompt in Wine's console window
# (wineconsole): a key typed in the console ends the run with status 0, and
# so do an arrow key, Ctrl+C (a key like any other while the run has the
# console) and a key still held down (the X server makes no repeats of it);
# Shift alone does not. The Prompt's own line after it writes the status
# the program ended with. The keys wait for the window to show bodies: the
# program takes the console after its window opens, and a Ctrl+C before
# that ends it, and the Prompt's line, as Ctrl+C ends any program.
. "$(dirname "$0")/wine.sh"

x_start_i3 1600x1200 24 -r
exe=$(winepath -w "$GRAVDEMO_EXE")
for press in "key e" "key Left" "key ctrl+c" "keydown e"; do
  rm -f "$work/status"
  gd_run wineconsole cmd /c "$exe & echo %errorlevel% > $(winepath -w "$work/status")"
  gd_window
  console=$(timeout 10 xdotool search --sync --name 'cmd\.exe$' | head -n1) ||
    fail "no console window appeared"
  shows_within 10 "the run drawn" "" >/dev/null
  xdotool windowactivate --sync "$console" key shift
  sleep 0.3
  [ ! -e "$work/status" ] || fail "Shift alone in the console ended the run"
  # shellcheck disable=SC2086 # the xdotool command and its key
  xdotool windowactivate --sync "$console" $press
  wait_until 10 test -s "$work/status" || fail "$press in the console did not end the run"
  [[ $press != keydown* ]] || xdotool keyup "${press#keydown }"
  [ "$(tr -d '\r\n ' <"$work/status")" = 0 ] ||
    fail "$press in the console ended the run with status $(cat "$work/status")"
  gd_wait 10
  echo "$press in the console: status 0"
done
