# SPDX-License-Identifier: GPL-3.0-or-later
# A person's turn in a real terminal: a saved game is loaded, Anna looks at
# both scoreboards, gives one order with echo and one without, finds both
# fleets in her list and ends her turn; Bert ends his at once.
source "$(dirname "$0")/lib.sh"

KORVANE=${KORVANE_BIN:?KORVANE_BIN must name the korvane program}
WORK="$E2E_TMP/work"
mkdir -p "$WORK"
# Year 3, Anna in system 1 with 2 shipyards and 50 ships, Bert in system 2
# with 1 and 30; the fixture's unit test describes it.
cp "$E2E_DIR/../fixtures/turn/turn_game.dta" "$WORK/KORVANE2.DTA"

# The name under the year header of the turn menu now on the screen, or
# nothing while no menu waits for a key (a report, an order being typed).
menu_player() {
    local screen
    screen=$(e2e_screen) || return 0
    [ "$(e2e_prompt "$screen")" = "$T_TURN_MENU_END" ] || return 0
    sed -n '3s/^ //p' <<<"$screen"
}
# e2e_within takes a command: the menu on the screen is not PLAYER's.
menu_is_not_of() { [ "$(menu_player)" != "$1" ]; }
# The menu waits for a key, nothing below it (after an order is typed there).
menu_waits() { [ -n "$(menu_player)" ]; }

anna_turn() {
    # The board of the year start: her own and Bert's numbers, Ming's hidden.
    e2e_keys Escape
    e2e_wait_for " 1 Anna      2   50█"
    e2e_shows " 2 Bert      1   30█" || e2e_fail "the year-start board hides Bert's numbers"
    e2e_shows " 3 Ming      ?    ?█" || e2e_fail "the year-start board shows Ming's numbers"
    e2e_keys Space
    e2e_wait_for "$T_TURN_MENU_END"

    # The current board hides Bert's numbers from Anna.
    e2e_type "a"
    e2e_wait_for " 2 Bert      ?    ?█"
    e2e_shows " 1 Anna      2   50█" || e2e_fail "the current board hides Anna's own numbers"
    e2e_keys Space
    e2e_wait_for "$T_TURN_MENU_END"

    # An order with echo: 20 ships to Bert's system.
    e2e_keys Space
    e2e_wait_for "$T_FLEET_SOURCE"
    e2e_type "1"
    e2e_keys Enter
    e2e_wait_for "$T_FLEET_TARGET"
    e2e_type "2"
    e2e_keys Enter
    e2e_wait_for "$T_FLEET_SHIPS"
    e2e_type "20"
    e2e_wait_for "$T_FLEET_SHIPS 20"
    e2e_shows "$T_FLEET_SOURCE 1" || e2e_fail "the source is not echoed"
    e2e_shows "$T_FLEET_TARGET 2" || e2e_fail "the target is not echoed"
    e2e_keys Enter
    # The order is typed below the menu: the menu drawn anew ends it.
    e2e_within "$E2E_TIMEOUT" "the menu did not come back after the order" menu_waits

    # A hidden order: 7 ships to Ming's system 3. The prompts come, the digits never.
    e2e_type "u"
    e2e_wait_for "$T_FLEET_SOURCE"
    e2e_type "1"
    e2e_keys Enter
    e2e_wait_for "$T_FLEET_TARGET"
    e2e_type "3"
    e2e_keys Enter
    e2e_wait_for "$T_FLEET_SHIPS"
    # The third prompt comes once the first two numbers are read.
    local rows
    rows=$(e2e_screen)
    for prompt in "$T_FLEET_SOURCE" "$T_FLEET_TARGET"; do
        grep -qxF -- "$prompt" <<<"$rows" || e2e_fail "a hidden order shows what was typed after \"$prompt\""
    done
    # The last number is read with no sign on the screen: it is given a
    # moment to show wrongly.
    e2e_type "7"
    sleep 0.3
    e2e_shows "$T_FLEET_SHIPS 7" && e2e_fail "a hidden order shows what was typed after \"$T_FLEET_SHIPS\""
    e2e_keys Enter
    e2e_within "$E2E_TIMEOUT" "the menu did not come back after the hidden order" menu_waits
    e2e_shows "$T_FLEET_REJECTED" && e2e_fail "a valid order was rejected"

    # Both fleets in her list, in the order they were given.
    e2e_type "F"
    e2e_wait_for "$(printf "$T_FLEET_MOVES" 3 Anna)"
    e2e_wait_for "$T_FLEET_MOVES_END"
    local list
    list=$(e2e_screen | grep ': Ziel')
    [ "$list" = "$(printf '%s\n%s' \
        "  2: Ziel    20: Anzahl der Raumschiffe     8: Jahr der Ankunft" \
        "  3: Ziel     7: Anzahl der Raumschiffe    13: Jahr der Ankunft")" ] ||
        e2e_fail "the fleet list is not the two fleets sent: $list"
    e2e_keys Space
    e2e_wait_for "$T_TURN_MENU_END"

    # The ships have left system 1.
    e2e_type "A"
    e2e_wait_for " 1 Anna      2   23█"
    e2e_keys Space
    e2e_wait_for "$T_TURN_MENU_END"
    e2e_type "b"
}

e2e_case "a loaded game: Anna's and Bert's turns"
e2e_start "$WORK" "'$KORVANE'"
e2e_wait_for "$T_TITLE_KEY"
e2e_type "W"
e2e_wait_for "$T_LOAD_OR_NEW"
e2e_type "L"
e2e_wait_for "$T_LOADING"
e2e_wait_for "$T_ANY_KEY"
e2e_keys Space
e2e_wait_for "$T_MENU_PLAYER_INPUT"
# Everything written to the terminal during the year, to find the screens
# that wait for no key.
e2e_record "$E2E_TMP/written"
e2e_keys Space

# Ming moves without a key; the two persons come in the drawn order.
turns=""
for turn in 1 2; do
    e2e_within "$E2E_TIMEOUT" "turn $turn did not come" menu_waits
    e2e_shows "                                     Jahr 3" || e2e_fail "the menu does not show the year"
    player=$(menu_player)
    case "$player" in
        Anna) anna_turn ;;
        Bert) e2e_type "B" ;;
        *) e2e_fail "the menu is for \"$player\"" ;;
    esac
    # (Her name alone can stay: a report of the year may name her.)
    e2e_within "$E2E_TIMEOUT" "$player's menu stayed on the screen" menu_is_not_of "$player"
    turns="$turns $player"
done
case "$turns" in
    " Anna Bert" | " Bert Anna") ;;
    *) e2e_fail "the turns were$turns" ;;
esac
# The year goes on after the turns to the menu between years: no turn menu
# comes again on the way.
answer_the_year() {
    [ -z "$(menu_player)" ] || e2e_fail "a third turn came"
    e2e_answer_report || sleep 0.05
}
e2e_answer_until "$T_MENU_PLAYER_INPUT" 60 "the year did not end in the menu between years" answer_the_year
# The wait line was shown for a moment before the first turn, and Ming's
# turn was on the screen, for all to see whom the computer moved.
e2e_was_written "$E2E_TMP/written" "$T_COMPUTER_WAIT" || e2e_fail "the wait line never reached the screen"
e2e_was_written "$E2E_TMP/written" "$(printf "$T_COMPUTER_TURN" 3 Ming)" || e2e_fail "Ming's turn never reached the screen"

pid=$(e2e_pid)
kill -TERM "$pid"
e2e_expect_status 143 "SIGTERM in the menu after the year"
e2e_expect_restored

echo "PASS"
