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

# The name under the year header of the menu now on the screen.
menu_player() { e2e_screen | sed -n '3p' | sed 's/^ //'; }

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
    e2e_wait_for "$T_TURN_MENU_END"

    # A hidden order: 7 ships to Ming's system 3. The prompts come, the digits never.
    e2e_type "u"
    e2e_wait_for "$T_FLEET_SOURCE"
    e2e_type "1"
    e2e_keys Enter
    e2e_wait_for "$T_FLEET_TARGET"
    e2e_type "3"
    e2e_keys Enter
    e2e_wait_for "$T_FLEET_SHIPS"
    e2e_type "7"
    sleep 0.3
    local rows
    rows=$(e2e_screen)
    for prompt in "$T_FLEET_SOURCE" "$T_FLEET_TARGET" "$T_FLEET_SHIPS"; do
        grep -qxF -- "$prompt" <<<"$rows" || e2e_fail "a hidden order shows what was typed after \"$prompt\""
    done
    e2e_keys Enter
    e2e_wait_for "$T_TURN_MENU_END"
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
# Everything the terminal shows during the year, to find the screens that
# wait for no key (until the terminal goes away).
(while e2e_screen 2>/dev/null; do sleep 0.02; done) >"$E2E_TMP/screens" &
watcher=$!
e2e_keys Space
# The wait line is shown for a moment before the first turn.
e2e_wait_for "$T_COMPUTER_WAIT"

# Ming moves without a key; the two persons come in the drawn order.
turns=""
for turn in 1 2; do
    e2e_wait_for "$T_TURN_MENU_END"
    e2e_shows "                                     Jahr 3" || e2e_fail "the menu does not show the year"
    player=$(menu_player)
    case "$player" in
        Anna) anna_turn ;;
        Bert) e2e_type "B" ;;
        *) e2e_fail "the menu is for \"$player\"" ;;
    esac
    e2e_wait_gone " $player"
    turns="$turns $player"
done
case "$turns" in
    " Anna Bert" | " Bert Anna") ;;
    *) e2e_fail "the turns were$turns" ;;
esac
# The year goes on after the turns: no menu comes again.
sleep 0.3
e2e_shows "$T_TURN_MENU_END" && e2e_fail "a third turn came"
kill "$watcher"
wait "$watcher" 2>/dev/null || true
# Ming's turn was on the screen, for all to see whom the computer moved.
grep -qxF "$(printf "$T_COMPUTER_TURN" 3 Ming)" "$E2E_TMP/screens" || e2e_fail "Ming's turn never reached the screen"

pid=$(e2e_pid)
kill -TERM "$pid"
e2e_expect_status 143 "SIGTERM after the turns"
e2e_expect_restored

echo "PASS"
