#!/usr/bin/env bash
# Makes the build tree's Wine prefix once (about 11 s), without the .NET and
# HTML engines Wine would offer to install, and names the two calls the
# pace test traces. A prefix already made is kept.
#   tests/windows/prefix.sh PREFIX
set -euo pipefail
export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/.gravdemo-ready" ] && exit 0
rm -rf "$WINEPREFIX"
# Wine makes the prefix but not its parent, which in a fresh build tree the
# Windows builds beside this make at a moment of their own.
mkdir -p "$(dirname "$WINEPREFIX")"
wineboot -i
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d 'gdi32.GdiFlush;user32.MsgWaitForMultipleObjectsEx' /f >/dev/null
wineserver -w
touch "$WINEPREFIX/.gravdemo-ready"
