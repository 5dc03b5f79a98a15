# shellcheck shell=bash
# Sourced by each test with real parts (tests/real/) and by scripts/pictures:
# a virtual X server of the caller's own, gravdemo runs on it, and a tmux
# server of the caller's own whose pane is a real terminal. Whatever is
# started here is ended, and the work directory removed, on every way out.
#
# The program is $GRAVDEMO, tests/real/window_tool $WINDOW_TOOL. Functions set these
# globals: work, DISPLAY, xvfb_pid, gd_pid, gd_status, win, tmux_sock,
# pane_tty. A test of its own sources this file, calls tmux_start, runs
# command lines with tmux_run, sends other keys with tm send-keys -t t
# (C-c, C-z, ...), reads the pane with tmux_screen and the terminal's
# settings with tty_flags.
set -euo pipefail

work=$(mktemp -d "${TMPDIR:-/tmp}/gravdemo-real.XXXXXX")
owned=()
tmux_sock=""
tmux_servers=0

cleanup() {
  local p
  for p in "${owned[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${owned[@]}"; do wait "$p" 2>/dev/null || true; done
  if [ -n "$tmux_sock" ]; then tmux -S "$tmux_sock" kill-server 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  local c
  for c in "$@"; do
    command -v "$c" >/dev/null || fail "$c is missing: scripts/test installs what these tests use"
  done
}

# Ends with the others at exit, unless forgotten first.
own() { owned+=("$1"); }

# Once a process is gone its number may be reused: never end it later.
forget() {
  local kept=() p
  for p in "${owned[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
  owned=("${kept[@]}")
}

# Retries a command every 50 ms for at most $1 seconds.
wait_until() {
  local tries=$(($1 * 20))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}

# A zombie still answers kill -0, so the state is read.
alive() {
  local s
  s=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $s != Z* ]]
}

# CPU time a process has used so far, in nanoseconds, over all its threads.
# A process gone before its time is read fails the test, saying so.
cpu_ns() {
  local stats
  stats=$(cat /proc/"$1"/task/*/schedstat 2>/dev/null) || fail "process $1 ended before its CPU time was read"
  awk '{ t += $1 } END { printf "%.0f\n", t }' <<<"$stats"
}

# True when gravdemo is built with AddressSanitizer, which handles SIGSEGV
# itself and checks for leaks at exit. Output is matched whole here and
# below, never piped into grep -q: under pipefail a writer cut off by grep's
# early exit fails the pipe, and a true answer would read as false.
sanitized() { [[ $(ldd "$GRAVDEMO") == *libasan* ]]; }

# --- the virtual X server -------------------------------------------------

# Starts Xvfb with one screen of the given size (default 1600x1200) and
# depth (default 24), and any further arguments, and points DISPLAY at it.
# Xvfb picks a free display number itself, so tests running side by side
# never meet on one.
x_start() {
  need Xvfb xdotool xwd
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1600x1200}x${2:-24}" -nolisten tcp -noreset "${@:3}" \
    3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  own "$xvfb_pid"
  wait_until 10 x_ready || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
}

x_ready() {
  alive "$xvfb_pid" || return 2
  grep -q '^[0-9][0-9]*$' "$work/display"
}

# Ends the X server; with KILL it goes at once, as a crash would, under the
# programs still using it.
x_stop() {
  kill -s "${1:-TERM}" "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  forget "$xvfb_pid"
}

# --- gravdemo --------------------------------------------------------------

# Starts gravdemo in the background with no terminal, as CI has none;
# NAME=value words go to its environment.
gd_start() { gd_run env "$@" "$GRAVDEMO"; }

# Starts a command the same way, in gravdemo's place.
gd_run() {
  "$@" </dev/null >"$work/gd.out" 2>"$work/gd.err" &
  gd_pid=$!
  own "$gd_pid"
}

gd_ended() { ! alive "$gd_pid"; }

# Waits at most $1 seconds for gravdemo to end and sets gd_status. A normal
# run writes nothing on either output.
gd_wait() {
  wait_until "$1" gd_ended || fail "gravdemo still running after $1 s"
  gd_status=0
  wait "$gd_pid" || gd_status=$?
  forget "$gd_pid"
  [ ! -s "$work/gd.out" ] || fail "gravdemo wrote on standard output: $(cat "$work/gd.out")"
  [ ! -s "$work/gd.err" ] || fail "gravdemo wrote on standard error: $(cat "$work/gd.err")"
}

gd_alive_after() {
  sleep "$1"
  alive "$gd_pid" || fail "gravdemo ended after $2"
}

# Ends gravdemo by a key in its window and fails, naming $1, unless the run
# ended with status 0.
gd_end_by_key() {
  xdotool windowfocus --sync "$win" key q
  gd_wait 10
  [ "$gd_status" -eq 0 ] || fail "$1: a key ended the run with status $gd_status"
}

# Waits for gravdemo's window and sets win to its id; given a PID, the
# window that process shows, where more than one run has a window.
gd_window() {
  win=$(timeout 10 xdotool search --sync --all ${1:+--pid "$1"} --name '^gravdemo$' 2>/dev/null |
    head -n1) || true
  [ -n "$win" ] || fail "no window named gravdemo appeared${1:+ for process $1}"
}

window_gone() { ! xdotool search --name '^gravdemo$' >/dev/null 2>&1; }

# The size of the window as "WxH".
window_size() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$win" | grep -E '^(WIDTH|HEIGHT)=')"
  echo "${WIDTH}x${HEIGHT}"
}

# Takes a screenshot of the window and prints window_tool's account of it;
# returns window_tool's status, or 3 (not ready) when the window cannot be
# shot yet.
# Given a saved shot of the same screen at a whole scale, a window smaller
# than the screen is checked against it.
screen_report() {
  xwd -silent -id "$win" >"$work/shot.xwd" 2>/dev/null || return 3
  "$WINDOW_TOOL" screen "$work/shot.xwd" "$@"
}

# For wait_until: true, printing the report, once a screenshot's report has
# the given words and something lit. Right after opening or resizing the
# window may not show the new layout yet; a colour outside the palette is
# never right, and fails once a second shot, 0.2 s later, shows one too (a
# shot as the window appears may catch the compositor's own frame around
# it). Words after the first go to screen_report.
window_shows() {
  local report status=0 words=$1
  shift
  report=$(screen_report "$@" 2>/dev/null) || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
    sleep 0.2
    status=0
    report=$(screen_report "$@" 2>/dev/null) || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 3 ] || fail "$(screen_report "$@" 2>&1)"
  fi
  [ "$status" -eq 0 ] || return 1
  [[ $report == *"$words"* && $report != *" lit 0 "* ]] || return 1
  echo "$report"
}

# shows_within SECONDS WHAT WORDS [SHOT]: waits that long for the window to
# show WORDS (window_shows; SHOT the saved shot of its whole screen), fails
# naming WHAT with the last report, else prints "WHAT: REPORT"; the report
# stays in $work/report.
shows_within() {
  local secs=$1 what=$2
  shift 2
  wait_until "$secs" window_shows "$@" >"$work/report" ||
    fail "$what: $(screen_report "${@:2}" 2>&1 || true)"
  echo "$what: $(cat "$work/report")"
}

# --- the real terminal -------------------------------------------------------

tm() { tmux -S "$tmux_sock" "$@"; }

# Starts a tmux server on a socket in the work directory, with one pane that
# runs an interactive bash reading no start-up files, and sets pane_tty.
# Given a script, the pane runs that instead, under a bash without job
# control: an interactive shell puts its own settings back after a job that
# a signal ended, which would hide a program that leaves the terminal raw.
# Called again, it ends the server and whatever runs in its pane, so the
# next command line meets a fresh terminal; the new server gets a socket of
# its own, as the old one may still be answering on its socket while it ends.
tmux_start() { tmux_start_shell "bash --norc --noprofile ${1:--i}"; }

# The same with another shell command line in the pane, such as "dash -i".
tmux_start_shell() {
  need tmux stty
  if [ -n "$tmux_sock" ]; then tm kill-server 2>/dev/null || true; fi
  tmux_sock="$work/tmux.$((++tmux_servers))"
  tmux -S "$tmux_sock" -f /dev/null new-session -d -s t -x 100 -y 30 \
    "env -i PATH='$PATH' HOME='$work' HISTFILE=/dev/null TERM=xterm $1"
  pane_tty=$(tm display-message -p -t t '#{pane_tty}')
}

# Each character of the text as one key.
tmux_type() { tm send-keys -t t -l "$1"; }

tmux_run() {
  tmux_type "$1"
  tm send-keys -t t Enter
}

tmux_screen() { tm capture-pane -p -t t; }

tmux_has_line() { grep -Eqx -- "$1" <<<"$(tmux_screen)"; }

# Waits at most 10 seconds for a pane line that matches the whole regex.
tmux_wait_line() {
  wait_until 10 tmux_has_line "$1" || { tmux_screen >&2; fail "the pane never showed a line $1"; }
}

# Waits at most 10 seconds for a file that a command in the pane writes.
tmux_wait_file() {
  wait_until 10 test -s "$1" || { tmux_screen >&2; fail "the pane never wrote $1"; }
}

# The pane terminal's settings, read from outside, one per line.
# shellcheck disable=SC2020 # both a space and a ; end a setting
tty_flags() { stty -a -F "$pane_tty" | tr ' ;' '\n\n' | sed '/^$/d'; }

# True when the pane terminal has every one of the given stty flags.
tty_has() {
  local flags f
  flags=$(tty_flags)
  for f in "$@"; do grep -qx -- "$f" <<<"$flags" || return 1; done
}

# Fails unless two saved `stty -a` outputs are identical.
same_settings() {
  diff "$1" "$2" >&2 || fail "terminal settings changed: $(basename "$1") and $(basename "$2") differ"
}

# --- gravdemo in the pane ----------------------------------------------------

# What a pane command line puts before and after gravdemo, to save the
# terminal's settings as the program finds and leaves them, and its status.
# shellcheck disable=SC2034 # used by the scripts that source this file
settings_before="stty -a >$work/before"
# shellcheck disable=SC2034
status_after="echo \$? >$work/status; stty -a >$work/after"

# Prints how a pane command line runs gravdemo with its process id known: a
# shell writes its own id to $work/pid and becomes gravdemo, keeping the id.
# NAME=value words may go before it.
gd_writing_pid() { echo "sh -c 'echo \$\$ >$work/pid; exec \"\$0\"' '$GRAVDEMO'"; }

# Waits at most 10 seconds for the id a pane command line wrote to
# $work/pid, sets gd_pid to it and owns the process.
gd_from_pane() {
  tmux_wait_file "$work/pid"
  gd_pid=$(cat "$work/pid")
  own "$gd_pid"
}

# Waits at most 10 seconds for gravdemo in the pane's foreground to switch
# the terminal to single keys.
wait_single_keys() {
  wait_until 10 tty_has -icanon -echo -isig -ixon ||
    fail "the terminal never switched to single keys: $(tty_flags | tr '\n' ' ')"
}

# pane_case NAME STATUS ENV END...: runs gravdemo with ENV (NAME=value
# words) from a script in a fresh pane, waits until it has the terminal in
# single keys and has run a while, ends it with the command END, and checks
# that the run ended with STATUS and left stty -a as it found it.
pane_case() {
  local name=$1 expected=$2 env=$3 status
  shift 3
  rm -f "$work"/{before,after,status,pid,stderr}
  cat >"$work/case" <<CASE
ulimit -c 0
$settings_before
$env $(gd_writing_pid) 2>$work/stderr
$status_after
CASE
  tmux_start "$work/case"
  gd_from_pane
  tmux_wait_file "$work/before"
  wait_single_keys
  sleep 0.3
  "$@"
  tmux_wait_file "$work/status"
  forget "$gd_pid"
  tmux_wait_file "$work/after"
  same_settings "$work/before" "$work/after"
  status=$(cat "$work/status")
  [ "$status" = "$expected" ] ||
    fail "$name: status $status, expected $expected; stderr: $(cat "$work/stderr")"
  echo "$name: status $expected, stty -a as before"
}

# With gravdemo in the pane's foreground and $status_after to follow it:
# waits for the terminal to take single keys, types one, and checks that it
# ends the run with status 0, leaves the settings as they were before, and
# reaches the shell (the next command line then reads "echo ARRIVED").
one_key_ends_the_run() {
  wait_single_keys
  echo "while it runs in the foreground: -icanon -echo -isig -ixon"
  tmux_type e
  tmux_wait_file "$work/status"
  [ "$(cat "$work/status")" = 0 ] || fail "one key ended the run with status $(cat "$work/status")"
  tmux_wait_file "$work/after"
  same_settings "$work/before" "$work/after"
  tmux_run "cho ARRIVED"
  tmux_wait_line ARRIVED
  echo "one key: status 0, stty -a as before, the key reached the shell"
}
