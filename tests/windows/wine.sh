# shellcheck shell=bash
# Sourced by the Windows program's tests: support/real.sh's X server and
# helpers, with gravdemo.exe ($GRAVDEMO_EXE) run under Wine in the build
# tree's prefix ($WINEPREFIX, made once by prefix.sh). Wine's display is
# that of the first program its server runs, so the tests on one prefix
# run one at a time (ctest's RESOURCE_LOCK), each ending the server when
# it ends.
# shellcheck source=support/real.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../support/real.sh"
export WINEDEBUG=-all

wine_end() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
wine_cleanup() {
  wine_end
  cleanup
}
trap wine_cleanup EXIT
wine_end

# An X server with i3, as a desktop has a window manager: without one Wine
# waits on the display for 2 s after the program's end.
x_start_i3() {
  x_start "$@"
  i3 -c /dev/null >"$work/i3.log" 2>&1 &
  own $!
  wait_until 10 i3-msg -q nop 2>/dev/null || fail "i3 did not start"
}

# gravdemo.exe in the background, no terminal; NAME=value words go to its
# environment.
gd_start_exe() { gd_run env "$@" wine "$GRAVDEMO_EXE"; }
