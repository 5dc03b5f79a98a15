#!/usr/bin/env bash
# gravdemo.exe started from a Command Prompt in Wine's console window
# (wineconsole): a key typed in the console ends the run with status 0, and
# so does Ctrl+C, a key like any other while the run has the console. The
# Prompt's own line after it writes the status the program ended with.
. "$(dirname "$0")/wine.sh"

x_start_i3 1600x1200
exe=$(winepath -w "$GRAVDEMO_EXE")
for key in e ctrl+c; do
  rm -f "$work/status"
  gd_run wineconsole cmd /c "$exe & echo %errorlevel% > $(winepath -w "$work/status")"
  gd_window
  console=$(timeout 10 xdotool search --sync --name 'cmd\.exe$' | head -n1) ||
    fail "no console window appeared"
  gd_alive_after 0.5 "opening its window"
  xdotool windowactivate --sync "$console" key "$key"
  wait_until 10 test -s "$work/status" || fail "$key in the console did not end the run"
  [ "$(tr -d '\r\n ' <"$work/status")" = 0 ] ||
    fail "$key in the console ended the run with status $(cat "$work/status")"
  gd_wait 10
  echo "$key in the console: status 0"
done
