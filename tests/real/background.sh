#!/usr/bin/env bash
# gravdemo started in the background of an interactive shell is not stopped
# for touching the terminal, leaves its settings alone and its keys to the
# shell; brought to the foreground, it takes single keys like a run started
# there.
. "$(dirname "$0")/../../support/real.sh"

tmux_start
tmux_run "$settings_before; SDL_VIDEODRIVER=dummy '$GRAVDEMO' & echo \$! >$work/pid"
gd_from_pane
sleep 1
state=$(ps -o stat= -p "$gd_pid") || fail "gravdemo in the background ended on its own"
[[ $state != *T* ]] || fail "gravdemo in the background was stopped (state $state)"
echo "in the background after 1 s: running, state $state"

tmux_run "stty -a >$work/during"
tmux_wait_file "$work/during"
same_settings "$work/before" "$work/during"
echo "stty -a: untouched while it runs in the background"
gd_alive_after 0.3 "a command was typed at the shell"
echo "a command typed at the shell: still running"

tmux_run "fg; $status_after"
one_key_ends_the_run
forget "$gd_pid"
