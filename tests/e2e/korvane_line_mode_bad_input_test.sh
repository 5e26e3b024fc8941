#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The line mode under what a terminal and a player do to it: keys typed
# ahead while lines are written, a locale without UTF-8, a terminal type of
# its own, a window that changes its size, Ctrl-Z and fg, and output into a
# pipe; and dtaconv, which plays in lines as well. The game writes
# no control sequence, keeps its keys in order and gives the terminal back
# as it was.
source "$(dirname "$0")/lib.sh"

KORVANE=${KORVANE_BIN:?KORVANE_BIN must name the korvane program}
WORK="$E2E_TMP/work"
mkdir -p "$WORK"
source "$(dirname "$0")/line_mode_lib.sh"

e2e_case "keys typed ahead, without UTF-8"
lm_start "LC_ALL=C TERM=dumb '$KORVANE'"
lm_wait
lm_expect_prompt " Bitte Taste W druecken."
# Four answers at once: the keys are taken in order, and, as on the screen,
# the screen they lead to is written, its rows in order, its prompt last.
lm_type "Wn21"
at_conditions() { lm_blocked && [ "$(lm_open_line)" = "$T_CONDITIONS " ]; }
e2e_within "$E2E_TIMEOUT" "the answers typed ahead did not lead to the starting conditions" at_conditions
lm_wait
order=$(lm_since 0 | grep -xF -e "$T_PLAYER_COUNT 2" -e "$T_UNIVERSE_SIZE 1" -e "$T_CONDITIONS ")
expected=$(printf "%s\\n" "$T_PLAYER_COUNT 2" "$T_UNIVERSE_SIZE 1" "$T_CONDITIONS ")
[ "$order" = "$expected" ] || e2e_fail "the screen of the keys typed ahead is not in order:
$(lm_since 0)"
if LC_ALL=C grep -q $'[\x80-\xff]' "$LOG"; then e2e_fail "bytes beyond ASCII without UTF-8: $(LC_ALL=C grep -a $'[\x80-\xff]' "$LOG" | head -n 2 | cat -v)"; fi
lm_expect_no_escape "$LOG"
e2e_keys C-c
e2e_expect_status 130 "Ctrl-C at the starting conditions"
e2e_expect_restored

e2e_case "a terminal type of its own that can clear the screen but not place the cursor"
cat >"$E2E_TMP/nocup.src" <<'EOF'
nocup|a terminal that clears its screen but cannot place the cursor,
	am, cols#80, lines#25,
	bel=^G, clear=\E[H\E[2J, cr=\r, cud1=\n, ind=\n,
EOF
tic -o "$E2E_TMP/terminfo" "$E2E_TMP/nocup.src"
lm_start "TERMINFO='$E2E_TMP/terminfo' TERM=nocup '$KORVANE'"
lm_wait
lm_expect_prompt "$T_TITLE_KEY"
lm_type W
lm_expect_prompt "$T_LOAD_OR_NEW"
lm_expect_no_escape "$LOG"
kill -TERM "$LM_PID"
e2e_expect_status 143 "SIGTERM on a terminal without cursor addressing"
e2e_expect_restored

e2e_case "dtaconv in lines"
DTACONV=${DTACONV_BIN:?DTACONV_BIN must name the dtaconv program}
lm_start "TERM=dumb '$DTACONV'" "$DTACONV"
lm_wait
lm_expect_prompt "$T_ANY_KEY"
lm_since 0 | grep -qxF "$T_OPEN_ERROR" || e2e_fail "dtaconv's load failure was not written: $(lm_since 0)"
lm_send Space
e2e_expect_status 1 "dtaconv without a save"
e2e_expect_restored
lm_expect_no_escape "$LOG"

e2e_case "a window that changes its size"
lm_start "TERM=dumb '$KORVANE'"
lm_wait
LM_MARK=$(lm_size)
e2e_tmux resize-window -t "$E2E_TARGET" -x 40 -y 10
sleep 0.3
e2e_tmux resize-window -t "$E2E_TARGET" -x 100 -y 30
sleep 0.3
[ "$(lm_size)" = "$LM_MARK" ] || e2e_fail "a new window size wrote: $(lm_since | cat -A)"
lm_type W
lm_expect_prompt "$T_LOAD_OR_NEW"
lm_expect_no_escape "$LOG"
kill -TERM "$LM_PID"
e2e_expect_status 143 "SIGTERM after a resize"
e2e_expect_restored

e2e_case "Ctrl-Z and fg"
: >"$LOG"
e2e_start_shell "$WORK"
e2e_record "$LOG"
e2e_shell "TERM=dumb '$KORVANE'"
LM_PID=$(e2e_pid_in_terminal "$KORVANE")
LM_WRITTEN_AT_START=""
lm_wait
lm_expect_prompt "$T_TITLE_KEY"
e2e_keys C-z
e2e_wait_stopped "$LM_PID" "Ctrl-Z did not stop the game"
e2e_shell "stty -a >'$E2E_TMP/stty.stopped'"
e2e_within "$E2E_TIMEOUT" "the shell did not run stty" test -s "$E2E_TMP/stty.stopped"
diff <(e2e_stty_flags "$E2E_TMP/stty.before") <(e2e_stty_flags "$E2E_TMP/stty.stopped") >"$E2E_TMP/diff" ||
    e2e_fail "the stopped game left the terminal changed: $(cat "$E2E_TMP/diff")"
LM_MARK=$(lm_size)
e2e_shell fg
lm_wait
# Back from the shell, the screen is written again, its prompt last.
lm_since | grep -qF "$T_TITLE_SUBTITLE" || e2e_fail "the screen was not written again after fg"
lm_expect_prompt "$T_TITLE_KEY"
lm_type W
lm_expect_prompt "$T_LOAD_OR_NEW"
e2e_keys C-c
e2e_within "$E2E_TIMEOUT" "Ctrl-C did not end the game" test ! -e "/proc/$LM_PID"
e2e_shell_note_end
e2e_expect_status 130 "Ctrl-C after fg"
e2e_expect_restored
lm_expect_no_escape "$LOG"

e2e_case "output into a pipe"
PIPED="$E2E_TMP/piped"
lm_start "TERM=dumb '$KORVANE' | cat >'$PIPED'"
LOG=$PIPED
lm_wait
lm_expect_prompt "$T_TITLE_KEY"
lm_type W
lm_expect_prompt "$T_LOAD_OR_NEW"
lm_expect_no_escape "$PIPED"
[ ! -s "$E2E_TMP/lines.raw" ] || e2e_fail "the game wrote to the terminal besides the pipe"
kill -TERM "$LM_PID"
e2e_expect_status 0 "the pipe's reader after SIGTERM"
e2e_expect_restored
[ "$(tail -c 1 "$PIPED" | od -An -c | tr -d ' ')" = '\n' ] || e2e_fail "the line left open did not end"

e2e_case "Ctrl-C while a full output holds the game up"
# The game's output is a pipe that is full from the start, left in the
# non-blocking mode a program before it may have set, and never read: the
# game waits for room, and Ctrl-C ends it there.
FULL_PIPE='$^F = 255; pipe(my $r, my $w) or die; fcntl($w, F_SETFL, fcntl($w, F_GETFL, 0) | O_NONBLOCK) or die;
while (defined syswrite($w, q(-) x 512)) {} open(STDOUT, q(>&), $w) or die; exec @ARGV'
lm_start "TERM=dumb perl -MFcntl -e '$FULL_PIPE' '$KORVANE'"
e2e_within "$E2E_TIMEOUT" "the game did not come to wait for room in its output" lm_blocked
e2e_keys C-c
e2e_within "$E2E_TIMEOUT" "Ctrl-C did not end the game held up by its output" test ! -e "/proc/$LM_PID"
e2e_expect_status 130 "Ctrl-C while the output is full"
e2e_expect_restored

echo "PASS"
