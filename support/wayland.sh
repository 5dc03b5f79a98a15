# shellcheck shell=bash
# shellcheck disable=SC2154 # work and gd_status are real.sh's, sourced first
# Sourced after real.sh by the Wayland tests (tests/real/wayland_*.sh): a
# compositor of the caller's own, Debian's sway on its headless backend
# with its software renderer and no input devices, gravdemo on it, grim's
# screenshots, wtype's keys and swaymsg's window commands. sway refuses to
# run as root, as CI runs, so a root caller runs it as a system user of its
# own with a runtime directory of its own; clients reach it by its path.
# Functions set these globals: sway_pid, sway_run (its runtime directory,
# a new one for each start, as a killed sway leaves its sockets behind),
# WAYLAND_DISPLAY, SWAYSOCK.

sway_user=gravdemo-sway
sway_starts=0

# Starts sway with one output, HEADLESS-1, of the given size (default
# 1920x1080) and scale (default 1), or $sway_outputs of them, and any
# further configuration lines, and points WAYLAND_DISPLAY and SWAYSOCK at
# it.
sway_start() {
  need sway swaymsg grim wtype python3
  local as=()
  sway_run=$work/runtime.$((++sway_starts))
  mkdir -m 0700 "$sway_run"
  if [ "$(id -u)" -eq 0 ]; then
    need setpriv
    # Tests side by side may make the user at once: one of them does.
    id -u "$sway_user" >/dev/null 2>&1 ||
      useradd --system --no-create-home --shell /usr/sbin/nologin "$sway_user" 2>/dev/null || true
    wait_until 5 has_sway_user || fail "cannot make the system user $sway_user"
    chmod o+x "$work"
    chown "$sway_user:" "$sway_run"
    as=(setpriv --reuid="$sway_user" --regid="$sway_user" --clear-groups)
  fi
  cat >"$work/sway.config" <<CONFIG
xwayland disable
output HEADLESS-1 resolution ${1:-1920x1080} scale ${2:-1}
$(printf '%s\n' "${@:3}")
CONFIG
  "${as[@]}" env -i PATH="$PATH" XDG_RUNTIME_DIR="$sway_run" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS="${sway_outputs:-1}" \
    sway -c "$work/sway.config" \
    </dev/null >"$work/sway.log" 2>&1 &
  sway_pid=$!
  own "$sway_pid"
  wait_until 10 sway_ready || { cat "$work/sway.log" >&2; fail "sway did not start"; }
  export WAYLAND_DISPLAY=$sway_run/wayland-1 SWAYSOCK
  SWAYSOCK=$(echo "$sway_run"/sway-ipc.*.sock)
  unset DISPLAY SDL_VIDEODRIVER
}

has_sway_user() { id -u "$sway_user" >/dev/null 2>&1; }

sway_ready() {
  alive "$sway_pid" || return 2
  [ -S "$sway_run/wayland-1" ] && compgen -G "$sway_run/sway-ipc.*.sock" >/dev/null
}

# Ends sway; with KILL it goes at once, as a crash would, under its clients.
sway_stop() {
  kill -s "${1:-TERM}" "$sway_pid" 2>/dev/null || true
  wait "$sway_pid" 2>/dev/null || true
  forget "$sway_pid"
}

sw() { swaymsg "$@" >/dev/null; }

# A command for gravdemo's window.
to_window() { sw "[app_id=\"gravdemo\$\"] $*"; }

# gravdemo's window as sway's tree has it: "X,Y WxH" of its pixels, in the
# compositor's coordinates (grim's -g), or nothing while there is none.
window_geometry() {
  swaymsg -r -t get_tree 2>/dev/null | python3 -c '
import json, sys
text = sys.stdin.read()
if not text:
    sys.exit(0)
def walk(n):
    if n.get("app_id", "").endswith("gravdemo") and n.get("visible"):
        r, w = n["rect"], n["window_rect"]
        print("%d,%d %dx%d" % (r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"]))
        sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.loads(text))'
}

window_mapped() { [ -n "$(window_geometry)" ]; }

# Waits for gravdemo's window on sway.
wl_window() {
  wait_until 10 window_mapped || fail "no gravdemo window appeared on sway"
}

wl_window_gone() { ! window_mapped; }

# The window's size as "WxH" in the compositor's coordinates.
wl_window_size() { local g; g=$(window_geometry); echo "${g#* }"; }

wl_window_size_is() { [ "$(wl_window_size)" = "$1" ]; }

# screen_report and window_shows (real.sh) over a grim screenshot of the
# window's pixels, at the output's scale. grim shoots the output, not the
# window: a shot taken while the window moved or changed size may hold
# what is around it, and is not ready.
screen_report() {
  local g
  g=$(window_geometry)
  [ -n "$g" ] && grim -g "$g" "$work/shot.png" 2>/dev/null || return 3
  [ "$(window_geometry)" = "$g" ] || return 3
  "$WINDOW_TOOL" screen "$work/shot.png" "$@"
}

# A key typed by a virtual keyboard of wtype's, which sway sends to the
# focused window; wtype waits 300 ms after making its keyboard, as a key
# sent at once may reach the window before its keymap.
wl_key() { wtype -s 300 "$@"; }

# Switches sway's workspace away from gravdemo's and back, RATE times a
# second for SECONDS, each switch a message of its own over sway's socket
# (switches in one swaymsg are applied together, and reach no window): each
# tells the window it lost or took the focus.
sway_flood() {
  python3 - "$1" "$2" <<'FLOOD'
import os, socket, struct, sys, time
s = socket.socket(socket.AF_UNIX)
s.connect(os.environ["SWAYSOCK"])
rate, seconds = float(sys.argv[1]), float(sys.argv[2])
start, i = time.monotonic(), 0
while time.monotonic() - start < seconds:
    command = b"workspace 2" if i % 2 == 0 else b"workspace 1"
    s.sendall(b"i3-ipc" + struct.pack("=II", len(command), 0) + command)
    size = struct.unpack("=I", s.recv(14, socket.MSG_WAITALL)[6:10])[0]
    s.recv(size, socket.MSG_WAITALL)
    i += 1
    ahead = start + i / rate - time.monotonic()
    if ahead > 0:
        time.sleep(ahead)
FLOOD
}

# Types q as wl_key does, or the words given to wtype, and prints the
# milliseconds from the first key's sending to the end of gravdemo
# ($gd_pid): tests/real/wayland_shim.cpp ($WAYLAND_SHIM), preloaded into
# wtype, tells when it goes.
wl_key_timed() {
  rm -f "$work/sent"
  LD_PRELOAD="$WAYLAND_SHIM" ASAN_OPTIONS=verify_asan_link_order=0 \
    GRAVDEMO_SHIM_KEY_SENT="$work/sent" wl_key "${@:-q}" &
  "$WINDOW_TOOL" ended "$gd_pid" "$work/sent"
}

# Ends gravdemo by a key in its window and fails, naming $1, unless the
# run ended with status 0.
gd_end_by_key() {
  to_window focus
  wl_key q
  gd_wait 10
  [ "$gd_status" -eq 0 ] || fail "$1: a key ended the run with status $gd_status"
}
