# SPDX-License-Identifier: GPL-3.0-or-later
# A play-by-mail year in a real terminal: the mode switched on in the menu
# between years, a factor raised and a player renamed in the master
# functions, the turns and reports of the year, the disk prompt and the save;
# then the game ended from the next menu with the terminal given back.
source "$(dirname "$0")/lib.sh"

KORVANE=${KORVANE_BIN:?KORVANE_BIN must name the korvane program}
WORK="$E2E_TMP/work"
mkdir -p "$WORK"

e2e_case "a new game of two players up to the menu between years"
e2e_start "$WORK" "'$KORVANE'"
e2e_wait_for "$T_TITLE_KEY"
e2e_type "W"
e2e_wait_for "$T_LOAD_OR_NEW"
e2e_type "n"
e2e_wait_for "$T_PLAYER_COUNT"
e2e_type "2"
e2e_wait_for "$T_UNIVERSE_SIZE"
e2e_type "1"
e2e_wait_for "$T_CONDITIONS"
e2e_type "1"
e2e_enter_names Anna Bert
e2e_wait_for "$T_UNIVERSE_ANNOUNCED"
e2e_type "W"
e2e_wait_for "$T_UNIVERSE_MING"
e2e_type "J"
e2e_wait_for "$T_STAR_MAPS_QUESTION"
e2e_type "0"
e2e_wait_for "$T_MENU_PLAYER_INPUT_KEY"
e2e_shows "$T_MENU_END_LINE" || e2e_fail "the menu lacks its last line"

e2e_case "play-by-mail mode, a raised factor and a renamed player"
e2e_type "p"
e2e_wait_for "$T_PBM_MODE_OFF"
e2e_shows "$T_PBM_PROMPT_OFF" || e2e_fail "the prompt with the mode off is not 0 bis 2"
e2e_keys Up Escape
e2e_type "1"
e2e_wait_for "$T_PBM_MODE_ON"
e2e_wait_for "$T_PBM_PROMPT_ON"
e2e_type "3"
e2e_wait_for "$(printf "$T_MASTER_DISASTERS" 1)"
e2e_type "1"
e2e_wait_for "$T_MASTER_FACTOR"
e2e_type "0"
e2e_keys F1
e2e_type "7"
e2e_wait_for "$(printf "$T_MASTER_DISASTERS" 7)"
e2e_type "3"
e2e_wait_for " 1 : Anna"
e2e_type "1"
e2e_wait_for "$(printf "$T_MASTER_NEW_NAME" Anna)"
# A control key is a character of the name: it shows as its glyph, never
# as a control sequence to the terminal.
e2e_type "Zora"
e2e_keys C-a Enter
e2e_wait_for " 1 : Zora☺"
e2e_shows " 2 : Bert" || e2e_fail "the other player is not listed"
e2e_type "0"
e2e_wait_for "$T_MASTER_NORMAL_MAP"
e2e_type "0"
e2e_wait_for "$T_PBM_MODE_ON"
e2e_type "0"
e2e_wait_for "$T_MENU_PLAYER_INPUT"
[ ! -e "$WORK/KORVANE.PRN" ] || e2e_fail "the menus printed something"

e2e_case "the turns and reports of the year up to the disk prompt"
e2e_keys Space
answer_the_year() {
    if [ "$(e2e_prompt)" = "$T_TURN_MENU_END" ]; then
        e2e_key_then_change b
    elif ! e2e_answer_report; then
        sleep 0.05
    fi
}
e2e_answer_until "$T_DISK_PROMPT" 60 "the year did not reach the disk prompt" answer_the_year
e2e_shows "$(printf "$T_DISK_YEAR" 1)" || e2e_fail "the disk prompt does not name year 1"
[ ! -e "$WORK/KORVANE2.DTA" ] || e2e_fail "saved before the disk prompt was answered"
e2e_keys Space Enter
e2e_type "x"
sleep 0.2
e2e_shows "$T_DISK_PROMPT" || e2e_fail "a key other than W left the disk prompt"
e2e_type "W"
e2e_wait_for "$T_SAVING"
e2e_wait_for "$T_ANY_KEY"
e2e_shows "$T_FILE_ERROR_PREFIX" && e2e_fail "the save reported a problem"
e2e_keys Space
e2e_wait_for "$T_MENU_PLAYER_INPUT"

e2e_case "the printer file and the save file of year 1"
prn="$WORK/KORVANE.PRN"
dta="$WORK/KORVANE2.DTA"
[ -f "$prn" ] || e2e_fail "no printer file"
heading=$(printf '\n\r\n\r\n\r%s1%s\n\r%s\n\r' "$(printed_text YEAR_HEADING_START)" "$(printed_text YEAR_HEADING_END)" \
    "$(printed_text YEAR_HEADING_RULE)")
[ "$(head -c ${#heading} "$prn")" = "$heading" ] || e2e_fail "the printout does not begin with the year's heading"
grep -qF "$T_PRINTED_SCOREBOARD" "$prn" || e2e_fail "the printout has no scoreboard"
grep -qaF "$(printf ' Zora\001   %s' "$(printed_text SCOREBOARD_SYSTEM_FIELD)")" "$prn" ||
    e2e_fail "the scoreboard lacks the renamed player"
[ "$(tail -c 1 "$prn" | od -An -tu1 | tr -d ' ')" = 12 ] || e2e_fail "the printout does not end with a form feed"
[ "$(grep -c $'\f' "$prn")" = 1 ] || e2e_fail "the year has more than one form feed"
[ "$(stat -c %s "$dta")" = 11139 ] || e2e_fail "the save file is not 11139 bytes"
[ "$(od -An -td2 -N2 "$dta" | tr -d ' ')" = 1 ] || e2e_fail "the save file does not hold year 1"
[ "$(od -An -c -j39 -N9 "$dta" | tr -s ' ')" = " Z o r a 001 \\0 \\0 \\0 \\0" ] ||
    e2e_fail "the save file does not hold the new name: $(od -An -c -j39 -N9 "$dta")"
saved=$(md5sum <"$dta")

e2e_case "the next menu: the factor back at 1, then the end of the game with E J N"
e2e_type "P"
e2e_wait_for "$T_PBM_MODE_ON"
e2e_type "3"
e2e_wait_for "$(printf "$T_MASTER_DISASTERS" 1)"
e2e_type "0"
e2e_wait_for "$T_PBM_PROMPT_ON"
e2e_type "0"
e2e_wait_for "$T_MENU_PLAYER_INPUT"
e2e_type "E"
e2e_wait_for "$T_END_QUESTION"
e2e_type "J"
e2e_wait_for "$T_END_SAVE_QUESTION"
e2e_type "N"
e2e_expect_status 0 "the end chosen in the menu"
e2e_expect_restored
[ "$(md5sum <"$dta")" = "$saved" ] || e2e_fail "the end without saving changed the save file"
e2e_shows "${T_CLOSING_SOURCE%%,*}" && e2e_fail "a closing text was shown after the end in the menu"

echo "PASS"
