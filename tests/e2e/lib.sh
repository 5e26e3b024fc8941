# SPDX-License-Identifier: GPL-3.0-or-later
# Real-terminal test helpers: a program runs in a detached tmux terminal of
# exactly 80 x 25 under a UTF-8 locale, the test types keys and reads the
# screen. Sourced by tests/e2e/*_test.sh.
#
# The program is started from a small shell script inside the terminal, which
# notes the terminal settings (stty -a) before and after the program and the
# program's exit status, so that a test can check that the terminal was given
# back intact.

set -euo pipefail
# The screen texts the tests wait for.
source "$(dirname "${BASH_SOURCE[0]}")/screen_texts.sh"

E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/korvane-e2e.XXXXXX")
# Every tmux server's socket lies in the test's own directory, so that none
# is left behind in the system's tmux directory.
E2E_SOCKET="$E2E_TMP/tmux-0"
E2E_RUNS=0
E2E_TARGET=e2e
E2E_CASE=""

cat >"$E2E_TMP/tmux.conf" <<'EOF'
set -g default-terminal tmux-256color
set -g escape-time 0
set -g status off
set -g history-limit 0
EOF

e2e_tmux() { tmux -S "$E2E_SOCKET" -f "$E2E_TMP/tmux.conf" "$@"; }

# Ends the terminal of the last start and takes a new server for the next:
# a server that is still shutting down cannot take a new session.
e2e_new_server() {
    e2e_tmux kill-server >/dev/null 2>&1 || true
    rm -f "$E2E_SOCKET"
    E2E_RUNS=$((E2E_RUNS + 1))
    E2E_SOCKET="$E2E_TMP/tmux-$E2E_RUNS"
}

e2e_cleanup() {
    e2e_tmux kill-server >/dev/null 2>&1 || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# The terminal's screen as text, one line per row.
e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_TARGET"; }

e2e_fail() {
    {
        echo "FAIL${E2E_CASE:+ [$E2E_CASE]}: $*"
        if e2e_tmux has-session -t "$E2E_TARGET" 2>/dev/null; then
            echo "--- terminal ---"
            e2e_screen || true
            echo "----------------"
        fi
    } >&2
    exit 1
}

# Names the case that runs now, for the messages.
e2e_case() {
    E2E_CASE="$1"
    echo "--- $1"
}

# e2e_start WORKDIR COMMAND: starts COMMAND (a shell command line) in a new
# 80 x 25 terminal with its working directory WORKDIR.
e2e_start() {
    local workdir="$1" command="$2"
    e2e_new_server
    rm -f "$E2E_TMP/status" "$E2E_TMP/stty.before" "$E2E_TMP/stty.after"
    # The shell survives Ctrl-C and Ctrl-\ through traps, so that the
    # program still gets them with their default handling. (Without job control Ctrl-Z cannot
    # stop anything here: see e2e_start_shell.)
    cat >"$E2E_TMP/run.sh" <<EOF
trap 'echo "shell saw Ctrl-C"' INT
trap 'echo "shell saw Ctrl-Backslash"' QUIT
cd '$workdir' || exit 1
stty -a >'$E2E_TMP/stty.before'
$command
echo \$? >'$E2E_TMP/status.new'
stty -a >'$E2E_TMP/stty.after'
mv '$E2E_TMP/status.new' '$E2E_TMP/status'
exec sleep 3600
EOF
    e2e_tmux new-session -d -s "$E2E_TARGET" -x 80 -y 25 \
        -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 "sh '$E2E_TMP/run.sh'"
    local size
    size=$(e2e_tmux display -p -t "$E2E_TARGET" '#{pane_width}x#{pane_height}')
    [ "$size" = 80x25 ] || e2e_fail "the test terminal is $size, not 80x25"
}

# e2e_start_shell WORKDIR: an interactive shell with job control in a new
# 80 x 25 terminal, for what a player does at a prompt (Ctrl-Z, then fg).
# It notes the terminal settings before anything runs.
e2e_start_shell() {
    local workdir="$1"
    e2e_new_server
    rm -f "$E2E_TMP/status" "$E2E_TMP/stty.before" "$E2E_TMP/stty.after"
    e2e_tmux new-session -d -s "$E2E_TARGET" -x 80 -y 25 -c "$workdir" \
        -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 -e PS1='$ ' -e ENV=/dev/null "sh -i"
    e2e_shell "stty -a >'$E2E_TMP/stty.before'"
}

# e2e_shell COMMAND: types a command line into the shell of e2e_start_shell.
e2e_shell() {
    e2e_type "$1"
    e2e_keys Enter
}

# e2e_shell_note_end: after the program typed into the shell has ended, notes
# its exit status and the terminal settings as e2e_start's script does.
e2e_shell_note_end() {
    e2e_shell "echo \$? >'$E2E_TMP/status.new'; stty -a >'$E2E_TMP/stty.after'; mv '$E2E_TMP/status.new' '$E2E_TMP/status'"
}

# The process id of the program started by e2e_start (the shell's child).
e2e_pid() {
    local shell_pid pid="" waited=0
    shell_pid=$(e2e_tmux display -p -t "$E2E_TARGET" '#{pane_pid}')
    while [ -z "$pid" ]; do
        pid=$(pgrep -P "$shell_pid" | head -n 1 || true)
        [ -n "$pid" ] && break
        sleep 0.05
        waited=$((waited + 1))
        [ "$waited" -lt $((E2E_TIMEOUT * 20)) ] || e2e_fail "the program did not start"
    done
    echo "$pid"
}

# Keys as tmux names them: e2e_keys Left Escape F1 Enter ...
e2e_keys() { e2e_tmux send-keys -t "$E2E_TARGET" "$@"; }

# Literal text, UTF-8: e2e_type "äß"
e2e_type() { e2e_tmux send-keys -t "$E2E_TARGET" -l "$1"; }

# True when TEXT (a fixed string) is on the screen now.
e2e_shows() { e2e_screen | grep -qF -- "$1"; }

# e2e_wait_for TEXT [SECONDS]: waits until TEXT is on the screen.
e2e_wait_for() {
    local text="$1" limit="${2:-$E2E_TIMEOUT}" start
    start=$(date +%s%N)
    until e2e_shows "$text"; do
        if [ $(($(date +%s%N) - start)) -gt $((limit * 1000000000)) ]; then
            e2e_fail "\"$text\" did not appear within ${limit}s"
        fi
        sleep 0.02
    done
}

# e2e_enter_names NAME...: answers the name question of each player of a
# new game in turn, player 1 first.
e2e_enter_names() {
    local number=0 name
    for name in "$@"; do
        number=$((number + 1))
        e2e_wait_for "$(printf "$T_PLAYER_NAME" "$number")"
        e2e_type "$name"
        e2e_keys Enter
    done
}

# e2e_answer_until TEXT TRIES MESSAGE ANSWER: calls the function ANSWER
# (which types a key and waits a little) until TEXT is on the screen, at
# most TRIES times; fails with MESSAGE when TEXT does not come.
e2e_answer_until() {
    local text="$1" most="$2" message="$3" answer="$4" tries=0
    until e2e_shows "$text"; do
        tries=$((tries + 1))
        [ "$tries" -lt "$most" ] || e2e_fail "$message"
        "$answer"
    done
}

# e2e_wait_gone TEXT: waits until TEXT has left the screen.
e2e_wait_gone() {
    local text="$1" tries=0
    while e2e_shows "$text"; do
        tries=$((tries + 1))
        [ "$tries" -lt $((E2E_TIMEOUT * 50)) ] || e2e_fail "\"$text\" stayed on the screen"
        sleep 0.02
    done
}

# 1 when the terminal shows a cursor, 0 when it is hidden.
e2e_cursor_flag() { e2e_tmux display -p -t "$E2E_TARGET" '#{cursor_flag}'; }

# 1 while the program holds the terminal's alternate screen.
e2e_alternate_on() { e2e_tmux display -p -t "$E2E_TARGET" '#{alternate_on}'; }

# e2e_expect_cursor 0|1 MESSAGE: waits briefly for the cursor state.
e2e_expect_cursor() {
    local wanted="$1" message="$2" tries=0
    until [ "$(e2e_cursor_flag)" = "$wanted" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || e2e_fail "$message (cursor_flag is $(e2e_cursor_flag))"
        sleep 0.02
    done
}

# e2e_wait_ended [SECONDS]: waits until the program has ended and prints its exit status.
e2e_wait_ended() {
    local limit="${1:-$E2E_TIMEOUT}" tries=0
    until [ -f "$E2E_TMP/status" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt $((limit * 50)) ] || e2e_fail "the program did not end within ${limit}s"
        sleep 0.02
    done
    cat "$E2E_TMP/status"
}

# The terminal flags (without speed and size) from a stty -a listing.
e2e_stty_flags() { sed 1d "$1" | tr -s ' \n;' '\n\n\n' | grep -v '^$'; }

# e2e_expect_restored: after the program ended, the terminal is as it was
# before: the same stty settings (echo and line mode on), the cursor visible,
# the normal screen back.
e2e_expect_restored() {
    [ -f "$E2E_TMP/stty.after" ] || e2e_fail "the program has not ended"
    local flags
    flags=$(e2e_stty_flags "$E2E_TMP/stty.after")
    for flag in echo icanon isig icrnl opost; do
        grep -qx -- "$flag" <<<"$flags" || e2e_fail "terminal left without $flag: $(grep -x -- "-$flag" <<<"$flags" || true)"
    done
    if ! diff <(e2e_stty_flags "$E2E_TMP/stty.before") <(echo "$flags") >"$E2E_TMP/stty.diff"; then
        e2e_fail "terminal settings changed by the program: $(cat "$E2E_TMP/stty.diff")"
    fi
    e2e_expect_cursor 1 "cursor not visible after the program ended"
    [ "$(e2e_alternate_on)" = 0 ] || e2e_fail "the program left the alternate screen on"
}

# e2e_expect_status WANTED MESSAGE: the program's exit status.
e2e_expect_status() {
    local status
    status=$(e2e_wait_ended)
    [ "$status" = "$1" ] || e2e_fail "$2: exit status $status, expected $1"
}

# CPU time (clock ticks, user + system) a process has used so far.
e2e_cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The one-letter state of a process (R, S, T, ...).
e2e_process_state() { awk '{ print $3 }' "/proc/$1/stat"; }

# e2e_wait_stopped PID MESSAGE: waits up to five seconds for the process to be stopped.
e2e_wait_stopped() {
    local pid="$1" message="$2" tries=0
    until [ "$(e2e_process_state "$pid")" = T ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 250 ] || e2e_fail "$message"
        sleep 0.02
    done
}
