#!/usr/bin/env bash
# gravdemo started from a shell in a real terminal: while it runs the
# terminal takes single keys without echo; one key ends the run with
# status 0, is left unread for the shell, and the terminal is as before.
# The end-of-file character ends it too but is taken, or the shell would
# read it as the end of its input and exit.
. "$(dirname "$0")/../../support/real.sh"

run_line="$settings_before; SDL_VIDEODRIVER=dummy '$GRAVDEMO'; $status_after"
tmux_start
tmux_run "$run_line"
one_key_ends_the_run

rm -f "$work"/{before,after,status}
tmux_run "$run_line"
wait_single_keys
tm send-keys -t t C-d
tmux_wait_file "$work/status"
[ "$(cat "$work/status")" = 0 ] || fail "Ctrl+D ended the run with status $(cat "$work/status")"
tmux_wait_file "$work/after"
same_settings "$work/before" "$work/after"
tmux_run "echo STILL''THERE"
tmux_wait_line STILLTHERE
echo "Ctrl+D: status 0, stty -a as before, the shell still there"
