# SPDX-License-Identifier: GPL-3.0-or-later
# Star maps printed to a printer that lets the game down, in a real terminal:
# a printer that stops taking bytes is said at once, its loss is said once
# for the three maps, and keys typed while the game waited for it answer
# nothing; a printer that refuses the bytes (a full device, the file size
# limit) loses whole maps and says so.
source "$(dirname "$0")/lib.sh"

KORVANE=${KORVANE_BIN:?KORVANE_BIN must name the korvane program}
WORK="$E2E_TMP/work"
mkdir -p "$WORK"
LOST=" Mit dem Drucker stimmt etwas nicht: der Ausdruck ist verloren!"
MAP_BYTES=2521 # 30 lines of 80 characters and two line ends each, a form feed

# Loads the saved game of year 3 and waits at the menu between the years.
load_game() {
    cp "$E2E_DIR/../fixtures/turn/turn_game.dta" "$WORK/KORVANE2.DTA"
    e2e_start "$WORK" "${1:-}'$KORVANE'"
    e2e_load_to_menu
}

# How often TEXT is on the screen now.
count_on_screen() {
    local screen
    screen=$(e2e_screen)
    grep -cF -- "$1" <<<"$screen" || true
}
shown_times() { [ "$(count_on_screen "$1")" = "$2" ]; }

# wait_count TEXT N: waits until TEXT is on the screen N times.
wait_count() { e2e_within "$E2E_TIMEOUT" "\"$1\" is not on the screen $2 times" shown_times "$1" "$2"; }

e2e_case "a printer that stops taking bytes"
rm -f "$WORK/KORVANE.PRN"
mkfifo "$WORK/KORVANE.PRN"
# A reader that never reads, and a pipe so full that one map still fits.
sleep 120 <>"$WORK/KORVANE.PRN" &
holder=$!
head -c 63000 /dev/zero >"$WORK/KORVANE.PRN"
load_game
e2e_type "D"
e2e_wait_for "$T_STAR_MAPS_QUESTION"
e2e_type "3"
e2e_wait_for "$T_STAR_MAP_KEY"
e2e_type "W"
e2e_wait_for "$(printf "$T_STAR_MAP_PRINTING" 1)"
wait_count "$T_STAR_MAP_KEY" 2
e2e_type "W"
# Said at once, with the map it waits for.
# (Within seconds, where giving up takes ten.)
e2e_wait_for "$T_PRINTER_WAIT" 5
e2e_shows "$(printf "$T_STAR_MAP_PRINTING" 2)" || e2e_fail "the map being printed is not shown during the wait"
# Keys typed while the game waits for the printer answer nothing.
e2e_type "W"
e2e_type "W"
e2e_type "S"
# The loss is said under the map it lost, and the next map's key prompt,
# which follows it, is the one key wait for both.
e2e_wait_for "$LOST" 15
wait_count "$T_STAR_MAP_KEY" 3
sleep 0.3
e2e_shows "${T_STAR_MAP_PRINTING%%\%d*}3" && e2e_fail "a key typed during the wait answered the next map"
[ "$(e2e_prompt)" = "$T_STAR_MAP_KEY" ] || e2e_fail "the next map's key prompt is not the last line under the notice"
e2e_type "W"
# Given up on, the printer loses the next map at once; the fault has been
# said, so the menu follows without another notice or key wait.
e2e_wait_for "$T_MENU_PLAYER_INPUT"
# The menu answers the key typed now: the game is saved.
e2e_type "S"
e2e_wait_for "$T_SAVING"
kill -TERM "$(e2e_pid)"
e2e_expect_status 143 "SIGTERM after the printer was given up"
e2e_expect_restored
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
rm -f "$WORK/KORVANE.PRN"

if [ -e /dev/full ]; then
    e2e_case "a printer on a full device"
    ln -s /dev/full "$WORK/KORVANE.PRN"
    load_game
    e2e_type "D"
    e2e_wait_for "$T_STAR_MAPS_QUESTION"
    e2e_type "1"
    e2e_wait_for "$T_STAR_MAP_KEY"
    e2e_type "W"
    e2e_wait_for "$LOST"
    e2e_type "W"
    e2e_wait_for "$T_MENU_PLAYER_INPUT"
    kill -TERM "$(e2e_pid)"
    e2e_expect_status 143 "SIGTERM after a full printer"
    e2e_expect_restored
    rm -f "$WORK/KORVANE.PRN"
fi

# Under the limit no map is left half printed: what stays is whole maps.
e2e_case "the file size limit reached by a star map"
load_game "ulimit -f 4; "
e2e_type "D"
e2e_wait_for "$T_STAR_MAPS_QUESTION"
e2e_type "2"
lost=0
# A map lost before the last one is said under the next map's key prompt;
# the last map's loss waits for its own W.
for copy in 1 2; do
    wait_count "$T_STAR_MAP_KEY" "$copy"
    if e2e_shows "$LOST"; then lost=$((lost + 1)); fi
    e2e_type "W"
    # (The last map, lost without a word, goes by too fast to be seen.)
    [ "$copy" = 2 ] || e2e_wait_for "$(printf "$T_STAR_MAP_PRINTING" "$copy")"
done
notice_or_menu() { [ "$(e2e_prompt)" = "$T_FLEET_REJECTED_KEY" ] || e2e_shows "$T_MENU_PLAYER_INPUT"; }
e2e_within "$E2E_TIMEOUT" "the last map was neither printed nor lost" notice_or_menu
if ! e2e_shows "$T_MENU_PLAYER_INPUT"; then
    e2e_shows "$LOST" || e2e_fail "a key wait after the last map without the notice"
    lost=$((lost + 1))
    e2e_type "W"
fi
[ "$lost" = 1 ] || e2e_fail "the loss under the file size limit was said $lost times, not once"
e2e_wait_for "$T_MENU_PLAYER_INPUT"
kill -TERM "$(e2e_pid)"
e2e_expect_status 143 "SIGTERM after the file size limit"
e2e_expect_restored
size=$(stat -c %s "$WORK/KORVANE.PRN")
[ $((size % MAP_BYTES)) = 0 ] || e2e_fail "a map was left half printed: $size bytes"

echo "PASS"
