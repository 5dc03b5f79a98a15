#!/usr/bin/env bash
# gravdemo started from a shell in a real terminal: while it runs the
# terminal takes single keys without echo; one key ends the run with
# status 0, is left unread for the shell, and the terminal is as before.
. "$(dirname "$0")/../../support/real.sh"

tmux_start
tmux_run "$settings_before; SDL_VIDEODRIVER=dummy '$GRAVDEMO'; $status_after"
one_key_ends_the_run
