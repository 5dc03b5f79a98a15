#!/usr/bin/env bash
# The display going wrong, on real X servers. With none there the one line
# names the display tried, and it is still the line and status 1 when
# standard output is a pipe whose reader has gone (not death by SIGPIPE).
# An X server that refuses the connection for want of authorization is
# named with its refusal. Another client destroying the window ends the run
# as closing it does: status 0, nothing on standard error.
. "$(dirname "$0")/../../support/real.sh"
need xauth

# fails_with NAME TEXT ENV...: gravdemo under the environment prints one
# line starting "Graphics error: TEXT", nothing on standard error, status 1.
fails_with() {
  local name=$1 text=$2 status=0
  shift 2
  env "$@" "$GRAVDEMO" </dev/null >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "$name: status $status; $(cat "$work/out" "$work/err")"
  [ ! -s "$work/err" ] || fail "$name: wrote on standard error: $(cat "$work/err")"
  [ "$(wc -l <"$work/out")" -eq 1 ] || fail "$name: not one line: $(cat "$work/out")"
  [[ $(cat "$work/out") == "Graphics error: $text"* ]] || fail "$name: $(cat "$work/out")"
  echo "$name: status 1, $(cat "$work/out")"
}

# A display number no server of this machine has.
n=144
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
fails_with "no X server at :$n" "No display: SDL reached none (DISPLAY=:$n)" \
  -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER DISPLAY=":$n"

# The reader of standard output is gone before the line is written.
statuses=$( (sleep 0.2; exec env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=":$n" "$GRAVDEMO") |
  true; echo "${PIPESTATUS[@]}")
[ "$statuses" = "1 0" ] || fail "no display, standard output a closed pipe: statuses $statuses, not 1 0"
echo "no display, standard output a pipe with no reader: status 1"

# An X server that takes only clients with its cookie.
: >"$work/xauth"
xauth -q -f "$work/xauth" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
x_start 800x600 24 -auth "$work/xauth"
fails_with "no authorization" "Display refused: the X server at DISPLAY=$DISPLAY refused the connection: " \
  XAUTHORITY=/dev/null
x_stop

x_start 800x600
for run in 1 2 3; do
  gd_start
  gd_window
  sleep 0.$((run * 2))
  xdotool windowclose "$win"
  gd_wait 10
  [ "$gd_status" -eq 0 ] || fail "run $run: the window destroyed by another client ended it with status $gd_status"
done
echo "the window destroyed by another client (xdotool windowclose), 3 runs: status 0, nothing on standard error"
