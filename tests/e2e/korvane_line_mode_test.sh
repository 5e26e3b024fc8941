#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The line mode, as a player with a screen reader or a Braille display has
# it: korvane on a terminal that cannot place the cursor (TERM=dumb) plays a
# new game of two players with umlauts in their names through its years, a
# battle, both boards, the star map and the distance table, is saved, ended,
# started again and loaded. Everything is read from the raw bytes the game
# writes (tmux pipe-pane), never from tmux's screen: they hold no control
# sequence, each screen's rows come in their order, a screen that did not
# change is not written again, and at every key wait the prompt is the last
# line, with nothing after it.
source "$(dirname "$0")/lib.sh"

KORVANE=${KORVANE_BIN:?KORVANE_BIN must name the korvane program}
WORK="$E2E_TMP/work dir"
mkdir -p "$WORK"
source "$(dirname "$0")/line_mode_lib.sh"

# lm_expect_rows_in_order: the lines written since the last key are rows
# whose first number counts 1, 2, ... up to the number of systems (16): a
# board, or the distance table after its question.
lm_expect_numbered_rows() {
    local numbers expected
    numbers=$(lm_since | sed -n 's/^ *\([0-9][0-9]*\) .*█$/\1/p' | tr '\n' ' ')
    numbers=${numbers% }
    expected=$(seq -s ' ' 1 16)
    [ "$numbers" = "$expected" ] || e2e_fail "the rows came as $numbers, not $expected:
$(lm_since)"
}

# The name a turn menu written since the last key belongs to.
lm_menu_player() { lm_since | awk 'found { sub(/^ /, ""); print; exit } /^ +Jahr [0-9]+$/ { found = 1 }'; }
lm_menu_year() { lm_since | sed -n 's/^ *Jahr \([0-9]*\)$/\1/p' | head -n 1; }

# The Ming systems by their distance from system 1 (Jörg's home), nearest
# first, from the distance table written since the last key.
lm_ming_by_distance() {
    lm_since | sed -n 's/█$//p' | while read -r number owner distance; do
        [ "$owner" = Ming ] && echo "$distance $number"
    done | sort -n | awk '{ print $2 }'
}

# A battle written since the last key: its opening once, one line of the
# fight and its outcome, not every step.
lm_check_battle() {
    local text steps
    text=$(lm_since)
    grep -q '^ Es kommt zu einer Raumschlacht!$' <<<"$text" || return 0
    steps=$(grep -cE '^ [^ ]+: [0-9]+\*? +[^ ]+: [0-9]+\*?$' <<<"$text" || true)
    [ "$steps" = 1 ] || e2e_fail "the battle wrote $steps lines of its fight:
$text"
    grep -qE '^ Und [^ ]+ (erobert|verteidigt) das System mit [0-9]+ verbleibenden Raumschiffen!$' <<<"$text" ||
        e2e_fail "the battle's outcome is missing:
$text"
    BATTLES=$((BATTLES + 1))
}

# Jörg's turn: both boards, the star map, the distance table, and a fleet
# of 20 to a system not attacked yet.
jorg_turn() {
    lm_send Escape
    lm_expect_numbered_rows
    lm_since | grep -q '^ 3 Ming      ?    ?█$' || e2e_fail "the year-start board shows Ming's numbers"
    lm_send Space
    lm_send a
    lm_expect_numbered_rows
    lm_since | grep -q '^ 2 Änne      ?    ?█$' || e2e_fail "the current board shows Änne's numbers to Jörg"
    lm_send Space
    lm_send k
    local map cells
    map=$(lm_since | grep -v '^$')
    if grep -vqE '^ {10}(  |[0-9]{2}|ST)+ *$' <<<"$map"; then e2e_fail "the star map holds other rows:
$map"; fi
    cells=$(grep -oE '[0-9]{2}' <<<"$map" | sort | tr '\n' ' ')
    [ "$cells" = "$(seq -f '%02g' -s ' ' 1 16) " ] || e2e_fail "the star map shows the systems $cells"
    lm_send Space
    lm_send l
    lm_expect_prompt " Lichtjahren bestimmt werden : "
    lm_type 1
    lm_expect_prompt " Lichtjahren bestimmt werden : 1"
    lm_send Enter
    lm_expect_numbered_rows
    # First at Änne's home, which has ships to fight with whatever Ming
    # does, then at the nearest of Ming's systems.
    local target=2
    if [ -n "$ATTACKED" ]; then
        for target in $(lm_ming_by_distance); do
            [[ " $ATTACKED " == *" $target "* ]] || break
        done
    fi
    ATTACKED="$ATTACKED $target"
    lm_send Space
    lm_send Space
    lm_expect_prompt "$T_FLEET_SOURCE "
    lm_type 1
    lm_send Enter
    lm_expect_prompt "$T_FLEET_TARGET "
    lm_type "$target"
    lm_send Enter
    lm_expect_prompt "$T_FLEET_SHIPS "
    lm_type 20
    lm_send Enter
    [ "$(lm_menu_player)" = Jörg ] || e2e_fail "the order did not lead back to Jörg's menu"
    # A key the menu does not take changes nothing and writes nothing.
    lm_expect_silence q
    lm_send b
}

# Answers whatever the game asks now; false when it is a between-years menu
# (left to the caller).
lm_answer() {
    local prompt
    prompt=$(lm_open_line)
    case "$prompt" in
        "$T_MENU_PROMPT ") return 1 ;;
        "$T_TURN_MENU_END")
            LAST_YEAR=$(lm_menu_year)
            if [ "$(lm_menu_player)" = Jörg ]; then jorg_turn; else lm_send b; fi
            TURNS=$((TURNS + 1))
            ;;
        *"herfallen (J/N)?") lm_send j; lm_check_battle ;;
        *"$T_YES_NO_KEYS") lm_send n ;;
        *"$T_DIGIT_KEYS") lm_type 0 ;;
        *"$T_W_KEY"*) lm_type W ;;
        "$T_CLOSING_KEY") lm_type E ;;
        "${T_RETREAT_QUESTION%%\%s*}"*) lm_type 1; lm_send Enter ;;
        "$T_ANY_KEY "* | "$T_ANY_KEY" | "$T_FLEET_MOVES_END")
            lm_check_battle
            lm_send Space
            ;;
        *)
            # A map without a prompt: the owners after the statistics.
            grep -qE '^ {10}(  |[0-9]{2}|Mi|Pi|ST)+$' <<<"$prompt" || e2e_fail "an unknown prompt: \"$prompt\""
            lm_send Space
            ;;
    esac
}

e2e_case "a new game in lines"
lm_start "TERM=dumb '$KORVANE'"
lm_wait
lm_expect_prompt "$T_TITLE_KEY"
lm_since 0 | grep -qF "$T_TITLE_SUBTITLE" || e2e_fail "the title's rows were not written"
lm_expect_silence x
# Sent as an Emacs shell buffer sends an answer: the key and a newline in one.
lm_type $'W\n'
lm_expect_prompt "$T_LOAD_OR_NEW"
lm_type n
lm_expect_prompt "$T_PLAYER_COUNT "
lm_type 2
lm_expect_prompt "$T_UNIVERSE_SIZE "
# The answer stands after its question, then the rows it brought.
lm_since | head -n 1 | grep -qx "2" || e2e_fail "the typed 2 was not written after its question: $(lm_since | head -n 2)"
lm_type 1
lm_expect_prompt "$T_CONDITIONS "
lm_type 1
# The name is typed on the row below its question.
lm_expect_prompt "$(printf "$T_PLAYER_NAME" 1)"
# A line of several keys and its newline: the newline ends the name.
lm_type $'Jörg\n'
lm_expect_prompt "$(printf "$T_PLAYER_NAME" 2)"
lm_type Änne
lm_expect_prompt " Änne"
lm_send Enter
lm_expect_prompt "$T_UNIVERSE_ANNOUNCED"
lm_type W
# The universe: its rows, the map's last row last.
[ "$(lm_since | grep -cE '^ {10}(  |0[12]|Mi)+$')" -ge 2 ] || e2e_fail "the universe's rows were not written: $(lm_since)"
lm_type J
lm_expect_prompt "$T_STAR_MAPS_QUESTION "
# Answered as an Emacs shell buffer sends it: the newline after the 0 is
# dropped and does not pass the menu that follows as its "any key".
lm_type $'0\n'
lm_expect_prompt "$T_MENU_PROMPT "
lm_since | grep -qF "$T_MENU_PLAYER_INPUT_KEY" || e2e_fail "the menu between years was not written whole"

e2e_case "years in lines, with a battle"
TURNS=0
BATTLES=0
ATTACKED=""
years=0
while [ "$years" -lt 2 ] || [ "$BATTLES" -eq 0 ]; do
    [ "$years" -lt 10 ] || e2e_fail "no battle in ten years"
    lm_send Space
    while lm_answer; do :; done
    years=$((years + 1))
done
[ "$TURNS" -ge 4 ] || e2e_fail "only $TURNS turns in $years years"
# The year of the turns to come.
saved_year=$((LAST_YEAR + 1))

e2e_case "saving, the end and loading"
lm_type e
lm_expect_prompt "$T_END_QUESTION"
lm_type j
lm_expect_prompt "$T_END_SAVE_QUESTION"
# The save's bytes go into its file, not to the terminal: the waits count anew.
LM_WRITTEN_AT_START=""
lm_type j
until [ -f "$E2E_TMP/status" ]; do
    case "$(lm_open_line)" in
        *"$T_W_KEY"*) lm_type W ;;
        "$T_ANY_KEY "* | "$T_ANY_KEY") lm_send Space ;;
        *) sleep 0.1 ;;
    esac
done
e2e_expect_status 0 "the game ended from the menu"
e2e_expect_restored
[ -f "$WORK/KORVANE2.DTA" ] || e2e_fail "the game was not saved"
lm_expect_no_escape
[ "$(tail -c 1 "$LOG" | od -An -c | tr -d ' ')" = '\n' ] || e2e_fail "the game's last line was left open"

lm_start "TERM=dumb '$KORVANE'"
lm_wait
lm_type W
lm_type L
until [ "$(lm_open_line)" = "$T_MENU_PROMPT " ]; do
    case "$(lm_open_line)" in
        "$T_ANY_KEY "* | "$T_ANY_KEY") lm_send Space ;;
        *) e2e_fail "loading asks \"$(lm_open_line)\"" ;;
    esac
done
lm_send Space
until [ "$(lm_open_line)" = "$T_TURN_MENU_END" ]; do lm_answer || e2e_fail "the turns did not begin"; done
[ "$(lm_menu_year)" = "$saved_year" ] || e2e_fail "the loaded game is in year $(lm_menu_year), not $saved_year"
lm_send a
lm_expect_numbered_rows
lm_since | grep -qE '^ 1 Jörg ' || e2e_fail "Jörg's home is not his after the load"
e2e_keys C-c
e2e_expect_status 130 "Ctrl-C at a board"
e2e_expect_restored
lm_expect_no_escape

echo "PASS"
