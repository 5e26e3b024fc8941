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
    e2e_screen | sed -n '23,25p' | grep -q '[^ ]' && e2e_fail "something is written below the universe"
    true
}

e2e_case "title and a new universe"
# A save cut off by a kill left its temporary file; the start removes it,
# and only it.
echo halb >"$WORK/KORVANE2.DTA.neu-99999-1"
echo fremd >"$WORK/KORVANE2.DTA.neu-alt"
e2e_start "$WORK" "'$KORVANE'"
e2e_wait_for " Bitte Taste W drücken."
[ ! -e "$WORK/KORVANE2.DTA.neu-99999-1" ] || e2e_fail "the start left a temporary save behind"
[ -e "$WORK/KORVANE2.DTA.neu-alt" ] || e2e_fail "the start removed a file that is no temporary save"
rm "$WORK/KORVANE2.DTA.neu-alt"
e2e_shows "Eine Strategiespiel-Simulation" || e2e_fail "the title block lacks its subtitle"
e2e_screen | tr -d ' ' | grep -qF "KORVANE" || e2e_fail "the title block lacks the name"
e2e_expect_cursor 0 "cursor visible during the game"
e2e_type "x"
sleep 0.2
e2e_shows "(L/N)" && e2e_fail "a key other than W left the title"
e2e_type "W"
e2e_wait_for " Wollen Sie ein altes Spiel laden, oder ein neues Spiel beginnen (L/N)?"
e2e_shows "Bitte Taste W drücken." && e2e_fail "the title is still on the screen after W"
e2e_type "n"
e2e_wait_for " Geben Sie die Anzahl der Spieler ein (1 bis 9):"
# A rejected digit stays visible: the questions read with echo.
e2e_type "0"
e2e_type "2"
e2e_wait_for " Geben Sie die Anzahl der Planetensysteme ein (1 bis 9):"
e2e_shows " Geben Sie die Anzahl der Spieler ein (1 bis 9): 02" || e2e_fail "the typed digits are not echoed"
e2e_shows " 1 = 16 Planetensysteme" || e2e_fail "the sizes are not listed"
e2e_shows " 9 = 96 Planetensysteme" || e2e_fail "the sizes are not listed"
e2e_type "1"
e2e_wait_for " Geben Sie die Anfangsbedingungen ein (1 oder 2):"
e2e_shows " Es sind normale oder doppelte Anfangsbedingungen möglich!" || e2e_fail "the starting conditions are not explained"
e2e_type "1"
e2e_wait_for " Geben Sie den Namen von Spieler Nr.1 ein :"
e2e_type "Jürgen"
e2e_wait_for " Jürgen"
e2e_keys Enter
e2e_wait_for " Geben Sie den Namen von Spieler Nr.2 ein :"
e2e_type "Anna"
e2e_keys Enter
e2e_wait_for " So, nun drücken Sie erst einmal die W-Taste."
e2e_shows " Wenn es Ihnen gefällt, drücken Sie die J-Taste." || e2e_fail "the universe display is not announced"
e2e_type "W"
e2e_wait_for "Mi"
sleep 0.2
expect_universe
first=$(universe_rows)
e2e_expect_cursor 0 "cursor visible at the universe display"
e2e_type "N"
tries=0
while [ "$(universe_rows)" = "$first" ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 250 ] || e2e_fail "N did not place a new universe"
    sleep 0.02
done
sleep 0.2
expect_universe
pid=$(e2e_pid)
kill -TERM "$pid"
e2e_expect_status 143 "SIGTERM at the universe display"
e2e_expect_restored
[ ! -e "$WORK/KORVANE.PRN" ] || e2e_fail "a game that printed nothing left a printer file"
[ ! -e "$WORK/KORVANE2.DTA" ] || e2e_fail "a game that was not saved left a save file"

e2e_case "loading without a save file, a retry, then a new game"
e2e_start "$WORK" "'$KORVANE'"
e2e_wait_for " Bitte Taste W drücken."
e2e_type "w"
e2e_wait_for "(L/N)?"
e2e_type "L"
e2e_wait_for " Die Daten des alten Spieles werden geladen!"
e2e_wait_for " KORVANE2.DTA - Fehler beim Öffnen der Datei!"
e2e_wait_for " Bitte eine Taste drücken :"
e2e_keys Space
e2e_wait_for " Wollen Sie es noch einmal versuchen : 1"
e2e_shows " Oder ein neues Spiel beginnen       : 0" || e2e_fail "the new game is not offered"
# Trying again loads again and fails the same way.
e2e_type "1"
e2e_wait_for " Bitte eine Taste drücken :"
e2e_keys Space
e2e_wait_for " Wollen Sie es noch einmal versuchen : 1"
e2e_type "0"
e2e_wait_for " Geben Sie die Anzahl der Spieler ein (1 bis 9):"
e2e_keys C-c
e2e_expect_status 130 "Ctrl-C in the new-game dialogue"
e2e_expect_restored

echo "PASS"
