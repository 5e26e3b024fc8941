# SPDX-License-Identifier: GPL-3.0-or-later
# The game in a real terminal: the title, the load-or-new choice, a new
# universe up to its display, and the terminal given back when the game is
# ended from outside.
source "$(dirname "$0")/lib.sh"

KORVANE=${KORVANE_BIN:?KORVANE_BIN must name the korvane program}
WORK="$E2E_TMP/work"
mkdir -p "$WORK"

# The universe display: the 20 map rows below the two empty lines at the top.
universe_rows() { e2e_screen | sed -n '3,22p'; }

# Checks the universe display of a new game of 2 players and 16 systems.
expect_universe() {
    local rows
    rows=$(universe_rows)
    [ "$(grep -o 'Mi' <<<"$rows" | wc -l)" = 14 ] || e2e_fail "the universe does not show 14 systems of Ming"
    for home in 01 02; do
        [ "$(grep -o "$home" <<<"$rows" | wc -l)" = 1 ] || e2e_fail "home system $home is not shown exactly once"
    done
    # Every row starts with ten blanks and holds 30 two-character cells.
    if grep -v '^$' <<<"$rows" | grep -vqE '^ {10}(  |Mi|0[12]){0,30}$'; then
        e2e_fail "a universe row is not ten blanks and 30 cells"
    fi
    local screen
    screen=$(e2e_screen)
    [ -z "$(sed -n '23,25p' <<<"$screen" | tr -d ' ')" ] || e2e_fail "something is written below the universe"
}

e2e_case "title and a new universe"
# A save cut off by a kill left its temporary file; the start removes it,
# and only it.
echo halb >"$WORK/KORVANE2.DTA.neu-99999-1"
echo fremd >"$WORK/KORVANE2.DTA.neu-alt"
e2e_start "$WORK" "'$KORVANE'"
e2e_wait_for "$T_TITLE_KEY"
[ ! -e "$WORK/KORVANE2.DTA.neu-99999-1" ] || e2e_fail "the start left a temporary save behind"
[ -e "$WORK/KORVANE2.DTA.neu-alt" ] || e2e_fail "the start removed a file that is no temporary save"
rm "$WORK/KORVANE2.DTA.neu-alt"
e2e_shows "$T_TITLE_SUBTITLE" || e2e_fail "the title block lacks its subtitle"
title=$(e2e_screen)
grep -qF "$T_TITLE_NAME" <<<"${title// /}" || e2e_fail "the title block lacks the name"
e2e_expect_cursor 0 "cursor visible during the game"
e2e_type "x"
sleep 0.2
e2e_shows "$T_LOAD_OR_NEW" && e2e_fail "a key other than W left the title"
e2e_type "W"
e2e_wait_for "$T_LOAD_OR_NEW"
e2e_shows "$T_TITLE_KEY" && e2e_fail "the title is still on the screen after W"
e2e_type "n"
e2e_wait_for "$T_PLAYER_COUNT"
# A rejected digit stays visible: the questions read with echo.
e2e_type "0"
e2e_type "2"
e2e_wait_for "$T_UNIVERSE_SIZE"
e2e_shows "$T_PLAYER_COUNT 02" || e2e_fail "the typed digits are not echoed"
e2e_shows "$T_UNIVERSE_SMALLEST" || e2e_fail "the sizes are not listed"
e2e_shows "$T_UNIVERSE_LARGEST" || e2e_fail "the sizes are not listed"
e2e_type "1"
e2e_wait_for "$T_CONDITIONS"
e2e_shows "$T_CONDITIONS_EXPLAINED" || e2e_fail "the starting conditions are not explained"
e2e_type "1"
e2e_wait_for "$(printf "$T_PLAYER_NAME" 1)"
e2e_type "Jürgen"
e2e_wait_for " Jürgen"
e2e_keys Enter
e2e_wait_for "$(printf "$T_PLAYER_NAME" 2)"
e2e_type "Anna"
e2e_keys Enter
e2e_wait_for "$T_UNIVERSE_ANNOUNCED"
e2e_shows "$T_UNIVERSE_ACCEPT" || e2e_fail "the universe display is not announced"
e2e_type "W"
e2e_wait_for "$T_UNIVERSE_MING"
e2e_settle
expect_universe
first=$(universe_rows)
e2e_expect_cursor 0 "cursor visible at the universe display"
e2e_type "N"
another_universe() { [ "$(universe_rows)" != "$first" ]; }
e2e_within "$E2E_TIMEOUT" "N did not place a new universe" another_universe
e2e_settle
expect_universe
pid=$(e2e_pid)
kill -TERM "$pid"
e2e_expect_status 143 "SIGTERM at the universe display"
e2e_expect_restored
[ ! -e "$WORK/KORVANE.PRN" ] || e2e_fail "a game that printed nothing left a printer file"
[ ! -e "$WORK/KORVANE2.DTA" ] || e2e_fail "a game that was not saved left a save file"

e2e_case "loading without a save file, a retry, then a new game"
e2e_start "$WORK" "'$KORVANE'"
e2e_wait_for "$T_TITLE_KEY"
e2e_type "w"
e2e_wait_for "$T_LOAD_OR_NEW"
e2e_type "L"
e2e_wait_for "$T_LOADING"
e2e_wait_for "$T_OPEN_ERROR"
e2e_wait_for "$T_ANY_KEY"
e2e_keys Space
e2e_wait_for "$T_LOAD_RETRY"
e2e_shows "$T_LOAD_NEW_INSTEAD" || e2e_fail "the new game is not offered"
# Trying again loads again and fails the same way.
e2e_type "1"
e2e_wait_for "$T_ANY_KEY"
e2e_keys Space
e2e_wait_for "$T_LOAD_RETRY"
e2e_type "0"
e2e_wait_for "$T_PLAYER_COUNT"
e2e_keys C-c
e2e_expect_status 130 "Ctrl-C in the new-game dialogue"
e2e_expect_restored

echo "PASS"
