#!/usr/bin/env bash
# Every way out of a run on a real X server leaves the user's terminal as it
# found it. Each case runs gravdemo from a script in a fresh tmux pane, waits
# until it has switched the terminal to single keys, ends the run one way
# and compares `stty -a` taken in the pane before and after. The signals
# must also end the program by the same signal, so the shell sees 128 + its
# number: one of each kind (the common requests, the user and timer
# signals, a fault, a real-time signal).
. "$(dirname "$0")/../../support/real.sh"

# ends_with NAME STATUS HOW: HOW is "signal SIG", "keys KEY" or
# "display-gone" (the X server is killed under the program).
ends_with() { pane_case "$1" "$2" "SDL_VIDEODRIVER=x11 DISPLAY=$DISPLAY" end_by "$3"; }
end_by() {
  case $1 in
    signal*) kill -s "${1#signal }" "$gd_pid" ;;
    keys*) tm send-keys -t t "${1#keys }" ;;
    display-gone) x_stop KILL ;;
  esac
}

x_start 1024x768
ends_with key 0 "keys q"
# With signal keys off, Ctrl+C is one more keystroke: a normal end.
ends_with interrupt-key 0 "keys C-c"
ends_with sigterm $((128 + 15)) "signal TERM"
ends_with sighup $((128 + 1)) "signal HUP"
ends_with sigquit $((128 + 3)) "signal QUIT"
# Sent from outside, SIGINT is a request to end, not the key.
ends_with sigint $((128 + 2)) "signal INT"
ends_with sigusr1 $((128 + 10)) "signal USR1"
ends_with sigusr2 $((128 + 12)) "signal USR2"
ends_with sigalrm $((128 + 14)) "signal ALRM"
# A fault; a sanitized build's own handler takes SIGSEGV, so SIGABRT there.
if sanitized; then
  ends_with sigabrt $((128 + 6)) "signal ABRT"
else
  ends_with sigsegv $((128 + 11)) "signal SEGV"
fi
ends_with sigrtmin $((128 + $(kill -l RTMIN))) "signal RTMIN"
# Xlib reports the lost connection and ends the process through exit(1).
ends_with display-gone 1 display-gone
