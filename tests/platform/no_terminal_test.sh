#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started without a terminal for its keys (or, with a terminal type that can
# place the cursor, for its output), each program writes one German line on the
# error output that names what it needs, sends nothing to its standard
# output (no control codes) and ends with status 1; an argument changes
# nothing. The terminal cases run on a pseudo terminal made by script(1),
# which logs every byte the program sends to it.
set -uo pipefail

: "${KORVANE_BIN:?}" "${DTACONV_BIN:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL [$case]: $*" >&2
    failures=$((failures + 1))
}

# The bytes the program wrote to the pseudo terminal: the log without the
# lines script adds before and after.
terminal_output() {
    perl -0777 -ne 'print $1 if /\A[^\n]*\n(.*)\nScript done[^\n]*\n?\z/s or die "unexpected log\n"' "$work/log"
}

# on_terminal COMMAND: runs COMMAND (a shell line) on a pseudo terminal with a
# terminal type that can draw; its status is the command's.
on_terminal() {
    TERM=xterm-256color script -qec "$1" "$work/log" </dev/null >/dev/null
}

# check PROGRAM STATUS MISSING: the outcome of the last run.
check() {
    local program="$1" status="$2" missing="$3" lines
    [ "$status" = 1 ] || fail "exit status $status, expected 1"
    lines=$(wc -l <"$work/err")
    [ "$lines" = 1 ] || fail "$lines lines on the error output, expected 1: $(cat "$work/err")"
    grep -qx "$program braucht ein Terminal mit mindestens 80 x 25 Zeichen an Ein- und Ausgabe (UTF-8 empfohlen): $missing." "$work/err" ||
        fail "unexpected error line: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "wrote to its standard output: $(od -c "$work/out" | head -3)"
}

for program in korvane dtaconv; do
    if [ "$program" = korvane ]; then bin=$KORVANE_BIN; else bin=$DTACONV_BIN; fi
    for args in "" "--help"; do
        case="$program $args, no terminal at all"
        "$bin" $args </dev/null >"$work/out" 2>"$work/err"
        check "$program" $? "die Eingabe ist kein Terminal"

        case="$program $args, input redirected"
        on_terminal "'$bin' $args </dev/null 2>'$work/err'"
        status=$?
        terminal_output >"$work/out"
        check "$program" "$status" "die Eingabe ist kein Terminal"

        case="$program $args, output redirected"
        on_terminal "'$bin' $args >'$work/out' 2>'$work/err'"
        check "$program" $? "die Ausgabe ist kein Terminal"

        # A terminal that cannot place the cursor plays in lines, but the
        # keys must still come from a terminal.
        case="$program $args, TERM=dumb, input redirected"
        on_terminal "TERM=dumb '$bin' $args </dev/null 2>'$work/err'"
        status=$?
        terminal_output >"$work/out"
        check "$program" "$status" "die Eingabe ist kein Terminal"

        case="$program $args, TERM unset"
        on_terminal "env -u TERM '$bin' $args 2>'$work/err'"
        status=$?
        terminal_output >"$work/out"
        check "$program" "$status" "TERM ist nicht gesetzt"

        case="$program $args, TERM unknown"
        on_terminal "TERM=no-such-terminal '$bin' $args 2>'$work/err'"
        status=$?
        terminal_output >"$work/out"
        check "$program" "$status" "die Terminalart TERM=no-such-terminal ist unbekannt"
    done
done

# The pseudo terminal does show what a program draws: korvane on it with a
# terminal type that can draw sends its title screen (and ends on SIGTERM).
# In the foreground: timeout would otherwise make it a background job, which
# the terminal stops before it draws anything.
case="korvane on a terminal"
on_terminal "stty rows 25 cols 80; timeout --foreground 2 '$KORVANE_BIN'"
grep -q $'\e\\[' <(terminal_output) || fail "the pseudo terminal shows no control codes from the game"
grep -q "Strategiespiel" <(terminal_output) || fail "the pseudo terminal does not show the title"

[ "$failures" = 0 ] || exit 1
echo PASS
