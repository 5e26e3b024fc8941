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

# lm_start COMMAND: starts COMMAND in a new terminal, recording every byte it
# writes from the first on.
lm_start() {
    : >"$LOG"
    rm -f "$E2E_TMP/go"
    e2e_start "$WORK" "while [ ! -e '$E2E_TMP/go' ]; do sleep 0.02; done; $1"
    e2e_record "$LOG"
    touch "$E2E_TMP/go"
    LM_PID=$(e2e_pid_in_terminal "$KORVANE")
    LM_MARK=0
    LM_FILE_BYTES=0
}

# Whether the game waits in its key read (the kernel names the wait).
lm_blocked() {
    local wchan
    wchan=$(cat "/proc/$LM_PID/wchan" 2>/dev/null) || return 1
    [[ "$wchan" == *select* || "$wchan" == *poll* ]]
}

# How many reads the game has made.
lm_reads() { awk '$1 == "syscr:" { print $2 }' "/proc/$LM_PID/io" 2>/dev/null || echo 0; }

# How many bytes the game has written to the terminal so far: all it wrote
# but LM_FILE_BYTES, which a test that saves sets to what went into files.
LM_FILE_BYTES=0
lm_written() {
    local all
    all=$(awk '$1 == "wchar:" { print $2 }' "/proc/$LM_PID/io" 2>/dev/null) || all=0
    echo $((${all:-0} - LM_FILE_BYTES))
}

# How many of them the log holds: the terminal adds a carriage return to
# each line end.
lm_logged() { tr -d '\r' <"$LOG" | wc -c; }

# lm_wait: waits until the game waits for a key and what it wrote has all
# come through, then checks that the prompt is the last line written.
lm_wait() {
    local deadline size
    deadline=$(($(e2e_now_ms) + E2E_TIMEOUT * 1000))
    while :; do
        # A game that has ended waits for nothing.
        [ -e "/proc/$LM_PID" ] || return 0
        size=$(lm_size)
        if lm_blocked && [ "$(lm_logged)" -ge "$(lm_written)" ]; then
            sleep 0.05
            lm_blocked && [ "$(lm_size)" = "$size" ] && break
        fi
        [ "$(e2e_now_ms)" -lt "$deadline" ] || e2e_fail "the game did not come to a key wait; it wrote last:
$(lm_since | tail -n 5)"
        sleep 0.03
    done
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
