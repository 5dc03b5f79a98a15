#!/usr/bin/env bash
# Where no window can open, gravdemo.exe prints "Graphics error:" and the
# true reason on standard output and ends with status 1: under Wine, with
# no X server to reach, that is the display driver Wine could not load.
. "$(dirname "$0")/wine.sh"

# A display no X server here has: its number is beyond what Xvfb picks.
dead=:65000
# The environment, and the words the reason ends with.
cases=(
  "-u DISPLAY|could load no display driver (DISPLAY unset)"
  "DISPLAY=$dead|could load no display driver (DISPLAY=$dead)"
)
for row in "${cases[@]}"; do
  setting=${row%%|*} reason=${row#*|}
  status=0
  # shellcheck disable=SC2086 # the setting is env's words
  env $setting wine "$GRAVDEMO_EXE" </dev/null >"$work/out" 2>/dev/null || status=$?
  wine_end
  [ "$status" -eq 1 ] || fail "$setting: status $status, not 1"
  line=$(tr -d '\r' <"$work/out")
  [[ $line == "Graphics error: Window: Wine "*"$reason" ]] || fail "$setting: printed '$line'"
  [ "$(wc -l <"$work/out")" -eq 1 ] || fail "$setting: more than one line: $(cat "$work/out")"
  echo "$setting: status 1, $line"
done
