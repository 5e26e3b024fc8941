#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The drawing under ten terminal types, each inside the same real terminal
# (tmux understands what curses sends for each): a battle of 150 steps ends
# with the terminal showing exactly the screen the program holds and no
# attributes in any cell, each step reaches the terminal in one write, the
# code page's glyphs look the same under every type, and the terminal is
# given back intact.
source "$(dirname "$0")/lib.sh"

PROBE=${PROBE_BIN:?PROBE_BIN must name the terminal_probe program}
WORK="$E2E_TMP/work"
mkdir -p "$WORK"
STEPS=150
# The goal for a battle step: one write, with room for the report before it
# and the line after it.
MAX_WRITES=$((STEPS * 11 / 10))

# Write calls the process has made so far (its own count in /proc/PID/io).
writes_of() { awk '$1 == "syscw:" { print $2 }' "/proc/$1/io"; }

# The screen without the empty rows at its end, as the program's text of it.
screen_text() { e2e_screen | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }

reference_glyphs=""
for term in tmux-256color tmux screen screen-256color xterm xterm-256color vt100 vt220 linux rxvt-unicode; do
    e2e_case "TERM=$term"
    infocmp "$term" >/dev/null 2>&1 || e2e_fail "the terminal description $term is not installed"
    rm -f "$WORK/probe_screen.txt"
    e2e_start "$WORK" "TERM=$term '$PROBE'"
    e2e_wait_for "Taste drücken (q beendet):"
    pid=$(e2e_pid)

    before=$(writes_of "$pid")
    [ -n "$before" ] || e2e_fail "the kernel keeps no write counts (/proc/$pid/io)"
    e2e_type "B"
    e2e_wait_for "Schlacht fertig"
    writes=$(($(writes_of "$pid") - before))
    [ "$writes" -le "$MAX_WRITES" ] || e2e_fail "$writes writes for a battle of $STEPS steps"
    [ -s "$WORK/probe_screen.txt" ] || e2e_fail "the probe wrote no screen"
    diff <(cat "$WORK/probe_screen.txt") <(screen_text) >"$E2E_TMP/diff" ||
        e2e_fail "the terminal does not show the program's screen after the battle:
$(cat "$E2E_TMP/diff")"
    e2e_shows " Jörg: 70     Ming: 0*" || e2e_fail "the battle did not end as it was fought"
    # Plain text in plain cells only: no cell of the screen, the blank ones
    # included, carries an attribute the terminal shows.
    attributes=$(e2e_tmux capture-pane -e -p -t "$E2E_TARGET" | grep -n $'\e' || true)
    [ -z "$attributes" ] || e2e_fail "cells with attributes on the screen: $(cat -v <<<"$attributes")"

    e2e_type "g"
    e2e_wait_for "|αß"
    glyphs=$(e2e_screen | sed -n 1,8p)
    if [ -z "$reference_glyphs" ]; then
        reference_glyphs=$glyphs
    elif [ "$glyphs" != "$reference_glyphs" ]; then
        e2e_fail "the glyphs differ from those under tmux-256color:
$(diff <(echo "$reference_glyphs") <(echo "$glyphs") || true)"
    fi

    # A type that can hide the cursor has it hidden; the probe keeps it so.
    if [ -n "$(tput -T "$term" civis 2>/dev/null)" ]; then
        e2e_expect_cursor 0 "the cursor is visible although the program hid it"
    fi
    e2e_type "q"
    e2e_expect_status 0 "normal end"
    [ -f "$E2E_TMP/stty.after" ] || e2e_fail "the program has not ended"
    diff <(e2e_stty_flags "$E2E_TMP/stty.before") <(e2e_stty_flags "$E2E_TMP/stty.after") >"$E2E_TMP/diff" ||
        e2e_fail "terminal settings changed by the program: $(cat "$E2E_TMP/diff")"
    e2e_expect_cursor 1 "the cursor is not visible after the program ended"
done
