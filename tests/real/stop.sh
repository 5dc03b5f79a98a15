#!/usr/bin/env bash
# Stopped and continued from a shell with job control, in bash and in dash
# (which puts no settings of its own back after a job): a stop request
# gives the terminal back before the program stops, so the shell is usable
# and echoes; a STOP, which cannot be caught, is repaired when the job is
# continued. After fg one key ends the run with status 0 and the terminal
# is as it was before.
. "$(dirname "$0")/../../support/real.sh"

stopped() { [[ $(ps -o stat= -p "$1") == *T* ]]; }

# stop_and_fg SHELL HOW: HOW is TSTP (a stop request) or STOP (then CONT
# from outside, which leaves the job running in the background, then fg).
stop_and_fg() {
  local shell=$1 how=$2
  rm -f "$work"/{before,after,status,pid}
  tmux_start_shell "$shell"
  tmux_run "$settings_before; SDL_VIDEODRIVER=dummy $(gd_writing_pid)"
  gd_from_pane
  wait_single_keys
  kill -s "$how" "$gd_pid"
  wait_until 10 stopped "$gd_pid" || fail "$shell: gravdemo did not stop on $how"
  if [ "$how" = TSTP ]; then
    # At its prompt bash's line editor sets a mode of its own; dash reads
    # in the terminal's line mode, which only the program can have put back.
    if [[ $shell == dash* ]]; then
      wait_until 5 tty_has icanon echo isig ixon ||
        fail "$shell: stopped, the terminal is left $(tty_flags | tr '\n' ' ')"
    fi
    tmux_run "echo US''ABLE"
    tmux_wait_line ".*echo US''ABLE"
    tmux_wait_line USABLE
    echo "$shell, TSTP: stopped, the terminal back in line mode, the shell echoes and runs commands"
  else
    kill -s CONT "$gd_pid"
    echo "$shell, STOP: stopped, then continued in the background"
  fi
  tmux_run "fg; $status_after"
  one_key_ends_the_run
  forget "$gd_pid"
}

for shell in "bash --norc --noprofile -i" "dash -i"; do
  for how in TSTP STOP; do
    stop_and_fg "$shell" "$how"
  done
done
