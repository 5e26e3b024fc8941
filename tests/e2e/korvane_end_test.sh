# SPDX-License-Identifier: GPL-3.0-or-later
# The end of a decided war in a real terminal without an alternate screen
# (TERM=vt100): after the winner's closing text the program clears the
# screen, and the terminal shows no trace of the game once it has ended.
source "$(dirname "$0")/lib.sh"

KORVANE=${KORVANE_BIN:?KORVANE_BIN must name the korvane program}
WORK="$E2E_TMP/work"
mkdir -p "$WORK"

# A saved game whose war is decided: Anna, played by the computer, holds all
# 16 systems with 1000 ships each; Ming and the pirates are gone. Words in
# this machine's byte order, as the game writes them.
write_decided_game() {
    perl -e '
        my @names = ("", "Anna", ("") x 9);
        print pack("s*", 19, 16, 1, 0);                      # year, systems, players, Ming
        print pack("s*", -1, 0, (-1) x 9);                    # statuses: Anna the computer
        print pack("a9", $_) for @names;                      # names, zero-padded
        print pack("s*", (0) x 5000);                         # no fleets in flight
        print pack("s*", 0, 0, 0, 0, 0);                      # system 0 is never used
        for my $n (1 .. 16) {
            print pack("s*", int(($n - 1) / 4) * 3, ($n - 1) % 4 * 7, 1, 1, 1000);
        }
        print pack("s*", (0) x (5 * 83));                     # systems 17 to 99
        print pack("s*", 0, 0, 0, 0, 0);                      # no rogue star
    ' >"$1"
    [ "$(stat -c %s "$1")" = 11139 ] || e2e_fail "the decided game is not 11139 bytes"
}

e2e_case "the closing text leaves no trace on a terminal without an alternate screen"
write_decided_game "$WORK/KORVANE2.DTA"
e2e_start "$WORK" "TERM=vt100 '$KORVANE'"
e2e_wait_for "$T_TITLE_KEY"
e2e_type "W"
e2e_wait_for "$T_LOAD_OR_NEW"
e2e_type "L"
e2e_wait_for "$T_LOADING"
# The load, the menu between years (x is no menu key) and the reports of the
# year take any key; the closing text waits for E alone.
any_key() {
    e2e_type "x"
    sleep 0.2
}
e2e_answer_until "$T_CLOSING_KEY" 60 "the closing text did not come" any_key
e2e_shows "$(printf "$T_CLOSING_SOURCE" 03.08.20)" || e2e_fail "the closing text lacks its date"
e2e_shows "$(printf "$T_CLOSING_WINNER" 20 Anna)" || e2e_fail "the closing text lacks the winner"
e2e_type "E"
e2e_expect_status 0 "after the closing text"
e2e_expect_restored
[ -z "$(e2e_screen | tr -d ' \n')" ] || e2e_fail "the terminal still shows the game after its end"
[ -e "$WORK/KORVANE2.DTA" ] || e2e_fail "a war decided outside play-by-mail mode removed the save file"

echo "PASS"
