# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers of the line-mode tests: the game runs in a terminal that cannot
# place the cursor, and the tests read only the raw bytes it writes, kept
# from its first byte on by tmux's pipe-pane. Sourced after lib.sh.

LOG="$E2E_TMP/lines.raw"
LM_PID=""
LM_MARK=0

lm_size() { stat -c %s "$LOG"; }

# The bytes written since byte MARK (LM_MARK by default), without the
# carriage returns the terminal adds to each line end.
lm_since() { tail -c +$((${1:-$LM_MARK} + 1)) "$LOG" | tr -d '\r'; }

# The line the game left open: everything after the last line end.
lm_open_line() {
    local text
    text=$(tail -c 2000 "$LOG" | tr -d '\r'; echo .)
    text=${text%.}
    printf '%s' "${text##*$'\n'}"
}

# lm_start COMMAND [PROGRAM]: starts COMMAND in a new terminal, recording
# every byte it writes from the first on; PROGRAM (korvane unless told) is
# the program in it that the test follows.
lm_start() {
    : >"$LOG"
    rm -f "$E2E_TMP/go"
    e2e_start "$WORK" "while [ ! -e '$E2E_TMP/go' ]; do sleep 0.02; done; $1"
    e2e_record "$LOG"
    touch "$E2E_TMP/go"
    LM_PID=$(e2e_pid_in_terminal "${2:-$KORVANE}")
    LM_MARK=0
    LM_WRITTEN_AT_START=""
}

# lm_expect_no_escape [FILE]: the bytes in FILE (the terminal's, LOG, by
# default) hold no escape, so no control sequence was written.
lm_expect_no_escape() {
    local file=${1:-$LOG}
    if grep -q $'\e' "$file"; then e2e_fail "an escape sequence was written: $(grep -a $'\e' "$file" | head -n 3 | cat -v)"; fi
}

# Whether the game waits in its key read (the kernel names the wait).
lm_blocked() {
    local wchan
    wchan=$(cat "/proc/$LM_PID/wchan" 2>/dev/null) || return 1
    [[ "$wchan" == *select* || "$wchan" == *poll* ]]
}

# How many reads the game has made.
lm_reads() { awk '$1 == "syscr:" { print $2 }' "/proc/$LM_PID/io" 2>/dev/null || echo 0; }

# How many bytes the game has written so far, wherever to: to the terminal,
# and also to files (a save), and a sanitizer's runtime at the start.
lm_written() {
    local all
    all=$(awk '$1 == "wchar:" { print $2 }' "/proc/$LM_PID/io" 2>/dev/null) || all=0
    echo "${all:-0}"
}

# How many of them the log holds: the terminal adds a carriage return to
# each line end.
lm_logged() { tr -d '\r' <"$LOG" | wc -c; }

# The counts at the first key wait, when the log had come to rest: from then
# on the log grows by what the game writes to the terminal. A test whose
# game writes a file next sets LM_WRITTEN_AT_START to "", and the next wait
# counts anew.
LM_WRITTEN_AT_START=""
LM_LOGGED_AT_START=0

# Whether the log holds all the game wrote since its first key wait.
lm_all_logged() {
    [ -n "$LM_WRITTEN_AT_START" ] || return 0
    [ $(($(lm_logged) - LM_LOGGED_AT_START)) -ge $(($(lm_written) - LM_WRITTEN_AT_START)) ]
}

# lm_wait: waits until the game waits for a key and what it wrote has all
# come through, then checks that the prompt is the last line written. A
# log that has rested for a second while the game waits counts as whole
# too: a sanitizer's runtime writes bytes of its own now and then.
lm_wait() {
    local deadline size rest=0.05 resting_since="" resting_size=""
    deadline=$(($(e2e_now_ms) + E2E_TIMEOUT * 1000))
    # The first wait knows no counts yet: the log must rest longer.
    [ -n "$LM_WRITTEN_AT_START" ] || rest=0.3
    while :; do
        # A game that has ended waits for nothing.
        [ -e "/proc/$LM_PID" ] || return 0
        size=$(lm_size)
        if lm_blocked; then
            if lm_all_logged; then
                sleep "$rest"
                lm_blocked && [ "$(lm_size)" = "$size" ] && break
            elif [ "$size" != "${resting_size:-}" ]; then
                resting_since=$(e2e_now_ms)
                resting_size=$size
            elif [ $(($(e2e_now_ms) - resting_since)) -ge 1000 ]; then
                LM_WRITTEN_AT_START=""  # counted anew from here
                break
            fi
        fi
        [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_fail "the game did not come to a key wait; it wrote last:
$(lm_since | tail -n 5)"
        sleep 0.03
    done
    if [ -z "$LM_WRITTEN_AT_START" ]; then
        LM_WRITTEN_AT_START=$(lm_written)
        LM_LOGGED_AT_START=$(lm_logged)
    fi
    [ -n "$(lm_open_line | tr -d ' ')" ] ||
        e2e_fail "the game waits for a key with no prompt as the last line; it wrote last:
$(lm_since | tail -n 5 | cat -A)"
}

# lm_send KEY...: sends keys as tmux names them (lm_type for literal text),
# then waits until the game has read them and waits for the next key.
lm_send() { lm_deliver e2e_keys "$@"; }
lm_type() { lm_deliver e2e_type "$1"; }
lm_deliver() {
    local before deadline
    before=$(lm_reads)
    LM_MARK=$(lm_size)
    "$@"
    deadline=$(($(e2e_now_ms) + E2E_TIMEOUT * 1000))
    until [ "$(lm_reads)" -gt "$before" ] || [ ! -e "/proc/$LM_PID" ]; do
        [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_fail "the game did not read the keys $*"
        sleep 0.02
    done
    lm_wait
}

# lm_expect_prompt TEXT: the open line is TEXT.
lm_expect_prompt() {
    [ "$(lm_open_line)" = "$1" ] || e2e_fail "the last line is \"$(lm_open_line)\", expected \"$1\""
}

# lm_expect_silence KEY: a key the screen does not take writes nothing.
lm_expect_silence() {
    lm_type "$1"
    sleep 0.2
    [ "$(lm_size)" = "$LM_MARK" ] || e2e_fail "the key $1 changed nothing, yet this was written: $(lm_since | cat -A)"
}
