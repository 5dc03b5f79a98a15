#!/usr/bin/env bash
# The display going wrong, on real X servers. With none there the one line
# names the display tried, SDL's x11 driver named or not, and where
# standard output cannot take it, it goes to standard error with status 1.
# An X server that refuses the connection for want of authorization is
# named with its refusal as the reason, the driver named or not. Another client destroying the window ends the run
# as closing it does: status 0, nothing on standard error.
. "$(dirname "$0")/../../support/real.sh"
need xauth

# fails_with NAME TEXT ENV...: gravdemo under the environment prints one
# line starting "Graphics error: TEXT", not ending with an empty reason,
# nothing on standard error, status 1.
fails_with() {
  local name=$1 text=$2 status=0
  shift 2
  env "$@" "$GRAVDEMO" </dev/null >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "$name: status $status; $(cat "$work/out" "$work/err")"
  [ ! -s "$work/err" ] || fail "$name: wrote on standard error: $(cat "$work/err")"
  [ "$(wc -l <"$work/out")" -eq 1 ] || fail "$name: not one line: $(cat "$work/out")"
  [[ $(cat "$work/out") == "Graphics error: $text"* ]] || fail "$name: $(cat "$work/out")"
  [[ $(cat "$work/out") != *": " ]] || fail "$name: an empty reason: $(cat "$work/out")"
  echo "$name: status 1, $(cat "$work/out")"
}

# A display number no server of this machine has.
n=144
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
fails_with "no X server at :$n" "No display: SDL reached none (DISPLAY=:$n)" \
  -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER DISPLAY=":$n"

# Named, the driver's line tells the same: the display tried.
fails_with "SDL_VIDEODRIVER=x11, no X server at :$n" \
  "No display: SDL_VIDEODRIVER=x11 reached none (DISPLAY=:$n)" \
  -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=x11 DISPLAY=":$n"

# Standard output that cannot take the line (full, closed, or a pipe whose
# reader is gone before the line is written, not death by SIGPIPE): the
# line goes to standard error, and the status is still 1.
no_display=(env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER DISPLAY=":$n" "$GRAVDEMO")
for out in /dev/full closed "a pipe with no reader"; do
  status=0
  case $out in
    /dev/full) "${no_display[@]}" </dev/null >/dev/full 2>"$work/err" || status=$? ;;
    closed) "${no_display[@]}" </dev/null >&- 2>"$work/err" || status=$? ;;
    *) status=$( (sleep 0.2; exec "${no_display[@]}" </dev/null 2>"$work/err") | true
      echo "${PIPESTATUS[0]}") ;;
  esac
  [ "$status" -eq 1 ] || fail "no display, standard output $out: status $status; $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "no display, standard output $out: $(cat "$work/err")"
  [[ $(cat "$work/err") == "Graphics error: No display: SDL reached none (DISPLAY=:$n)"* ]] ||
    fail "no display, standard output $out: on standard error: $(cat "$work/err")"
  echo "no display, standard output $out: status 1, the line on standard error"
done

# An X server that takes only clients with its cookie.
: >"$work/xauth"
xauth -q -f "$work/xauth" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
x_start 800x600 24 -auth "$work/xauth"
for driver in "" x11; do
  fails_with "no authorization${driver:+, SDL_VIDEODRIVER=$driver}" \
    "Display refused: the X server at DISPLAY=$DISPLAY refused the connection: " \
    XAUTHORITY=/dev/null ${driver:+SDL_VIDEODRIVER=$driver}
done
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
