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
# The printed texts from their home in the game's source, and the screen
# texts the tests wait for.
source "$(dirname "${BASH_SOURCE[0]}")/../printed_texts.sh"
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

# The time in milliseconds, without starting a process.
e2e_now_ms() { local t=${EPOCHREALTIME//[!0-9]/}; echo $((t / 1000)); }

# The whole test has a time limit below the one ctest gives it (300 s), so
# that a test that hangs fails by itself, shows its screen and cleans up,
# rather than being killed with its terminal left behind.
E2E_TEST_LIMIT=${E2E_TEST_LIMIT:-240}

e2e_cleanup() {
    trap - ALRM TERM INT HUP
    local socket job
    for socket in "$E2E_TMP"/tmux-*; do
        if [ -S "$socket" ]; then tmux -S "$socket" kill-server >/dev/null 2>&1 || true; fi
    done
    # The test's own background jobs (watchers, file holders) and the alarm.
    for job in $(jobs -p) "$E2E_ALARM"; do kill "$job" 2>/dev/null || true; done
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
# A test ended from outside ends its terminals too (the EXIT trap runs).
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP
trap 'e2e_fail "the test did not finish within ${E2E_TEST_LIMIT}s"' ALRM

# The alarm: one background job, ended by the cleanup together with its sleep.
(
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    sleep "$E2E_TEST_LIMIT" &
    sleeper=$!
    wait "$sleeper" && kill -ALRM $$
) </dev/null >/dev/null 2>&1 &
E2E_ALARM=$!

# A test killed outright (SIGKILL, as ctest does at its timeout) runs no
# trap: a watchdog outside the test's process tree waits for the test to go
# and then ends the terminals it left.
(
    setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done
        for socket in "$2"/tmux-*; do [ -S "$socket" ] && tmux -S "$socket" kill-server; done
        rm -rf "$2"' e2e-watchdog $$ "$E2E_TMP" </dev/null >/dev/null 2>&1 &
)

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
    local shell_pid pid="" deadline
    shell_pid=$(e2e_tmux display -p -t "$E2E_TARGET" '#{pane_pid}')
    deadline=$(($(e2e_now_ms) + E2E_TIMEOUT * 1000))
    until pid=$(pgrep -P "$shell_pid" | head -n 1) && [ -n "$pid" ]; do
        [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_fail "the program did not start"
        sleep 0.05
    done
    echo "$pid"
}

# e2e_pid_in_terminal COMMAND: the newest process of the test terminal's
# session whose command line is COMMAND, however deep below the terminal's
# shell it runs. (Other tests run the same programs at the same time.)
e2e_pid_in_terminal() {
    local session pid="" deadline
    session=$(e2e_tmux display -p -t "$E2E_TARGET" '#{pane_pid}')
    deadline=$(($(e2e_now_ms) + E2E_TIMEOUT * 1000))
    until pid=$(pgrep -n -s "$session" -f "^$1\$") && [ -n "$pid" ]; do
        [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_fail "\"$1\" does not run in the terminal"
        sleep 0.05
    done
    echo "$pid"
}

# Keys as tmux names them: e2e_keys Left Escape F1 Enter ...
e2e_keys() { e2e_tmux send-keys -t "$E2E_TARGET" "$@"; }

# Literal text, UTF-8: e2e_type "äß"
e2e_type() { e2e_tmux send-keys -t "$E2E_TARGET" -l "$1"; }

# True when TEXT (a fixed string) is on the screen now.
# (The screen is taken whole first: grep -q leaving a pipe early would make
# the capture fail under pipefail, and the text seem absent.)
e2e_shows() {
    local screen
    screen=$(e2e_screen) || return 1
    grep -qF -- "$1" <<<"$screen"
}

# e2e_within SECONDS MESSAGE COMMAND...: runs COMMAND until it succeeds;
# fails with MESSAGE when SECONDS have passed first.
e2e_within() {
    local limit="$1" message="$2" deadline
    shift 2
    deadline=$(($(e2e_now_ms) + limit * 1000))
    until "$@"; do
        [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_fail "$message"
        sleep 0.02
    done
}

# e2e_wait_for TEXT [SECONDS]: waits until TEXT is on the screen.
e2e_wait_for() {
    local limit="${2:-$E2E_TIMEOUT}"
    e2e_within "$limit" "\"$1\" did not appear within ${limit}s" e2e_shows "$1"
}

# e2e_load_to_menu: from the title, loads the saved game of the working
# directory and waits at the menu between the years.
e2e_load_to_menu() {
    e2e_wait_for "$T_TITLE_KEY"
    e2e_type "W"
    e2e_wait_for "$T_LOAD_OR_NEW"
    e2e_type "L"
    e2e_wait_for "$T_ANY_KEY"
    e2e_keys Space
    e2e_wait_for "$T_MENU_PLAYER_INPUT"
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

# e2e_answer_until TEXT SECONDS MESSAGE ANSWER: calls the function ANSWER
# (which answers what the screen asks, or waits a little) until TEXT is on
# the screen; fails with MESSAGE when TEXT has not come within SECONDS.
# TEXT is never answered by e2e_answer_report, even when it comes between
# the look for it and the answer: it is left on the screen for the test.
e2e_answer_until() {
    local text="$1" limit="$2" message="$3" answer="$4" deadline
    deadline=$(($(e2e_now_ms) + limit * 1000))
    E2E_AWAITED=$text
    until e2e_shows "$text"; do
        [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_fail "$message (within ${limit}s)"
        "$answer"
    done
    E2E_AWAITED=""
}

# e2e_settle: waits until the screen has stopped changing for a fifth of a
# second, so that a screen seen while it is being drawn is not taken whole.
e2e_settle() {
    local before after deadline
    deadline=$(($(e2e_now_ms) + E2E_TIMEOUT * 1000))
    before=$(e2e_screen)
    while :; do
        sleep 0.2
        after=$(e2e_screen)
        [ "$after" = "$before" ] && return 0
        [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_fail "the screen did not come to rest within ${E2E_TIMEOUT}s"
        before=$after
    done
}

# e2e_wait_gone TEXT [SECONDS]: waits until TEXT has left the screen.
e2e_wait_gone() {
    local limit="${2:-$E2E_TIMEOUT}"
    e2e_within "$limit" "\"$1\" stayed on the screen for ${limit}s" e2e_hides "$1"
}
e2e_hides() { ! e2e_shows "$1"; }

# e2e_key_then_change KEY...: sends the keys and waits until the screen
# changes, at most E2E_TIMEOUT seconds (a key can leave a screen for the
# same one drawn anew).
e2e_key_then_change() {
    local before deadline
    before=$(e2e_screen)
    e2e_keys "$@"
    deadline=$(($(e2e_now_ms) + E2E_TIMEOUT * 1000))
    while [ "$(e2e_screen)" = "$before" ] && [ "$(e2e_now_ms)" -lt "$deadline" ]; do
        sleep 0.02
    done
}

# The prompt the program waits at: the last row with text (a question's
# row, or the row a number is typed into). Every screen that asks is drawn
# from the top of a cleared screen, or scrolls, so rows of earlier questions
# further up are not taken for the one asked now. (The cursor cannot tell:
# while it is hidden it stays where the last change was drawn.)
# The screen is taken now, or given as SCREEN: e2e_prompt [SCREEN].
e2e_prompt() {
    local screen
    if [ $# -gt 0 ]; then screen=$1; else screen=$(e2e_screen) || return 1; fi
    grep -v '^ *$' <<<"$screen" | tail -n 1
}

# e2e_answer_report: answers the screen a year shows after the turns, if it
# asks for something, and tells whether it did. A yes-no question is
# answered no (no attack, no defence); a retreat goes to the lowest system
# number the fleet's owner holds, tried upwards from 1; the number of star
# maps is 0; keys W, E and any other key are given where asked; a map, which
# has no prompt, takes any key.
e2e_answer_report() {
    local screen prompt rejected
    screen=$(e2e_screen) || return 1
    if [ -n "${E2E_AWAITED:-}" ] && grep -qF -- "$E2E_AWAITED" <<<"$screen"; then return 1; fi
    prompt=$(e2e_prompt "$screen")
    if [[ "$prompt" == "${T_RETREAT_QUESTION%%\%s*}"* ]]; then
        # After a refused number the next one is tried.
        rejected=$(grep -v '^ *$' <<<"$screen" | tail -n 2 | head -n 1)
        if [[ "$rejected" == "${T_RETREAT_NOT_YOURS%%\%d*}"*"${T_RETREAT_NOT_YOURS#*%d}" ]]; then
            rejected=${rejected#"${T_RETREAT_NOT_YOURS%%\%d*}"}
            rejected=${rejected%"${T_RETREAT_NOT_YOURS#*%d}"}
        else
            rejected=0
        fi
        e2e_type "$((rejected + 1))"
        e2e_key_then_change Enter
    elif [[ "$prompt" == *"$T_YES_NO_KEYS" ]]; then
        e2e_key_then_change n
    elif [[ "$prompt" == *"$T_DIGIT_KEYS" ]]; then
        e2e_key_then_change 0
    elif [[ "$prompt" == *"$T_W_KEY"* ]]; then
        e2e_key_then_change W
    elif [[ "$prompt" == "$T_CLOSING_KEY" ]]; then
        e2e_key_then_change E
    elif [[ "$prompt" == "$T_ANY_KEY" ]]; then
        e2e_key_then_change Space
    elif [ -n "$prompt" ] && ! grep -v '^ *$' <<<"$screen" | grep -qvE '^ {10}(  |[0-9]{2}|Mi|Pi|ST)+$'; then
        # A map and nothing else: the owners' map after the statistics, the
        # rogue star's map.
        e2e_key_then_change Space
    else
        return 1
    fi
}

# e2e_record FILE: from now on, everything the program writes to its
# terminal is kept in FILE, so that a screen shown only for a moment can be
# found afterwards however slowly the screen is looked at.
e2e_record() { e2e_tmux pipe-pane -o -t "$E2E_TARGET" "cat >>'$1'"; }

# e2e_was_written FILE TEXT: whether TEXT was written to the terminal, as far
# as FILE has it. Control sequences and blanks are left out on both sides,
# since cursor moves may stand for blanks.
e2e_was_written() {
    local written
    written=$(sed -E 's/\x1b\[[0-9;?]*[A-Za-z@`]//g; s/\x1b[()][0-9A-Za-z]//g; s/\x1b[=>78MDEc]//g' "$1" | tr -d ' \t\r\n\016\017')
    [[ "$written" == *"${2//[[:space:]]/}"* ]]
}

# 1 when the terminal shows a cursor, 0 when it is hidden.
e2e_cursor_flag() { e2e_tmux display -p -t "$E2E_TARGET" '#{cursor_flag}'; }

# 1 while the program holds the terminal's alternate screen.
e2e_alternate_on() { e2e_tmux display -p -t "$E2E_TARGET" '#{alternate_on}'; }

# e2e_expect_cursor 0|1 MESSAGE: waits briefly for the cursor state.
e2e_expect_cursor() {
    local wanted="$1" message="$2" deadline
    deadline=$(($(e2e_now_ms) + E2E_TIMEOUT * 1000))
    until [ "$(e2e_cursor_flag)" = "$wanted" ]; do
        [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_fail "$message (cursor_flag is $(e2e_cursor_flag))"
        sleep 0.02
    done
}

# e2e_wait_ended [SECONDS]: waits until the program has ended and prints its exit status.
e2e_wait_ended() {
    local limit="${1:-$E2E_TIMEOUT}"
    e2e_within "$limit" "the program did not end within ${limit}s" test -f "$E2E_TMP/status"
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

# e2e_wait_stopped PID MESSAGE: waits for the process to be stopped.
e2e_wait_stopped() {
    local pid="$1" message="$2"
    e2e_within "$E2E_TIMEOUT" "$message" e2e_is_stopped "$pid"
}
e2e_is_stopped() { [ "$(e2e_process_state "$1")" = T ]; }
