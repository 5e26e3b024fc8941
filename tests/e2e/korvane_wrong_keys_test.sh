# SPDX-License-Identifier: GPL-3.0-or-later
# Real-terminal test of the keys a player should not press: arrows and
# function keys (whose scan codes are the codes of menu letters: Left 75 is
# K, F7 65 is A, F8 66 is B, Del 83 is S), Esc, control keys, umlauts and a
# long line, at the menu between years, the turn menu, a fleet order and the
# end dialogue. None of them may act as a letter, leave a stray character or
# lose the game; the terminal is given back intact.
source "$(dirname "$0")/lib.sh"

KORVANE=${KORVANE_BIN:?KORVANE_BIN must name the korvane program}
WORK="$E2E_TMP/work"
mkdir -p "$WORK"
cp "$E2E_DIR/../fixtures/turn/turn_game.dta" "$WORK/KORVANE2.DTA"
cp "$WORK/KORVANE2.DTA" "$E2E_TMP/saved.dta"

# The keys whose scan codes are letters of the turn menu or the menu between
# years, and some without a meaning anywhere.
SCAN_KEYS=(Left Right Up Down Home End PageUp PageDown IC DC F1 F2 F5 F7 F8 F9 F10)


e2e_case "wrong keys at the title and the load question"
e2e_start "$WORK" "'$KORVANE'"
e2e_wait_for "$T_TITLE_KEY"
e2e_keys "${SCAN_KEYS[@]}" Escape Enter Space C-a Tab
e2e_type "äöü€x"
e2e_settle
e2e_shows "$T_LOAD_OR_NEW" && e2e_fail "a key other than W left the title"
e2e_type "w"
e2e_wait_for "$T_LOAD_OR_NEW"
e2e_keys "${SCAN_KEYS[@]}" Escape Enter
e2e_settle
e2e_shows "$T_LOADING" && e2e_fail "a key other than L or N answered the load question"
e2e_type "L"
e2e_wait_for "$T_ANY_KEY"
e2e_keys Space

e2e_case "the menu between years: an arrow leaves it and its scan code stays out of the turn"
e2e_wait_for "$T_MENU_PLAYER_INPUT"
# Left is 0 and 75: the 75 must not reach the turn menu as K (the star map).
e2e_keys Left
e2e_wait_for "$T_TURN_MENU_END"
e2e_settle
e2e_shows "$T_TURN_MENU_END" || e2e_fail "the scan code of Left acted in the turn menu"

e2e_case "the turn menu ignores every key that is not its own"
player=$(e2e_screen | sed -n '3p' | sed 's/^ //')
before=$(e2e_screen)
e2e_keys "${SCAN_KEYS[@]}" Enter Tab BSpace C-a C-l
e2e_type "äöüßxyq0123456789"
e2e_settle
[ "$(e2e_screen)" = "$before" ] || e2e_fail "a wrong key changed the turn menu: $(e2e_screen)"

e2e_case "a fleet order typed with wrong keys is rejected and changes nothing"
e2e_keys Space
e2e_wait_for "$T_FLEET_SOURCE"
e2e_type "1ä"
e2e_keys Left Left F8 Right
e2e_type "x"
e2e_keys Enter
e2e_wait_for "$T_FLEET_TARGET"
e2e_type "$(printf '9%.0s' {1..40})"
e2e_keys Enter
e2e_wait_for "$T_FLEET_SHIPS"
e2e_keys Enter
e2e_wait_for "$T_FLEET_REJECTED"
e2e_shows "$T_FLEET_SOURCE x" || e2e_fail "the edited source is not what was left of the typing"
e2e_shows "$T_FLEET_TARGET 999999" || e2e_fail "the line input took more than six characters"
e2e_keys "${SCAN_KEYS[@]}" Escape Enter Space
e2e_settle
e2e_shows "$T_FLEET_REJECTED_KEY" || e2e_fail "a key other than W left the rejection"
e2e_type "W"
e2e_wait_for "$T_TURN_MENU_END"
e2e_type "F"
e2e_wait_for "$T_FLEET_MOVES_END"
e2e_shows "$T_FLEET_TARGET_COLUMN" && e2e_fail "the rejected order left a fleet"
e2e_keys Escape
e2e_wait_for "$T_TURN_MENU_END"
[ "$(e2e_screen | sed -n '3p' | sed 's/^ //')" = "$player" ] || e2e_fail "the turn went to another player"

e2e_case "the end dialogue after the turns ignores wrong keys"
# Both persons end their turns; the year runs up to the next menu. Each key
# goes to the prompt on the screen's last row, and waits for the screen to
# change, so that no key is left over for the menu. A fleet that reaches
# another's system attacks, so no retreat may be asked.
answer_the_year() {
    local prompt
    prompt=$(e2e_prompt)
    if [ "$prompt" = "$T_TURN_MENU_END" ]; then
        e2e_key_then_change B
    elif [[ "$prompt" == *"$T_YES_NO_KEYS" ]]; then
        e2e_key_then_change J
    elif [[ "$prompt" == "${T_RETREAT_QUESTION%%\%s*}"* ]]; then
        e2e_fail "a retreat question came"
    elif ! e2e_answer_report; then
        sleep 0.05
    fi
}
e2e_answer_until "$T_MENU_PLAYER_INPUT" 60 "the year did not come back to the menu" answer_the_year
e2e_type "E"
e2e_wait_for "$T_END_QUESTION"
e2e_keys "${SCAN_KEYS[@]}" Escape Enter Space
e2e_type "x1"
e2e_settle
e2e_shows "$T_END_SAVE_QUESTION" && e2e_fail "a wrong key answered the end question"
e2e_type "J"
e2e_wait_for "$T_END_SAVE_QUESTION"
e2e_keys "${SCAN_KEYS[@]}" Escape
e2e_settle
e2e_type "N"
e2e_expect_status 0 "the end without saving"
e2e_expect_restored
cmp -s "$WORK/KORVANE2.DTA" "$E2E_TMP/saved.dta" || e2e_fail "the save file changed although nothing was saved"

echo "PASS"
