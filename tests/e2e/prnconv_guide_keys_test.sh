#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The guide's chapter on a game by mail names the keys of each step in a
# line "Tasten: ..."; this test reads those lines and plays the steps with
# exactly those keys in a real terminal: the game master's start before
# year 0, then two years, one with a missing order sheet handed to the
# computer and taken back, one with a missing order sheet ended with B.
# Where a line's key is not the one the game takes at that point, the game
# does not reach the screen the step leads to, and the test says which step.
source "$(dirname "$0")/lib.sh"

KORVANE=${KORVANE_BIN:?KORVANE_BIN must name the korvane program}
PRNCONV=${PRNCONV_BIN:?PRNCONV_BIN must name the prnconv program}
GUIDE=$(cd "$E2E_DIR/../.." && pwd)/docs/anleitung.md
WORK="$E2E_TMP/work"
mkdir -p "$WORK"

CHAPTER="## Ein Spiel per Post: wer was tut"
BEFORE="Vor dem ersten Jahr: der Spielleiter"
YEARLY="Jedes Jahr: der Spielleiter"

# The key lines of the chapter by section and step: KEYS["section|step"]
# holds the step's lines, one a line, in the guide's order.
declare -A KEYS
section="" step="" inside=false
while IFS= read -r line; do
    case "$line" in
        "$CHAPTER") inside=true ;;
        "## "*) inside=false ;;
    esac
    $inside || continue
    if [[ $line == "### "* ]]; then
        section=${line#"### "}
        step=""
    fi
    if [[ $line =~ ^([0-9]+)\.\  ]]; then step=${BASH_REMATCH[1]}; fi
    if [[ $line =~ ^\ *\`Tasten:\ (.*)\`\ *$ ]]; then KEYS["$section|$step"]+="${BASH_REMATCH[1]}"$'\n'; fi
done <"$GUIDE"
[ "${#KEYS[@]}" -gt 0 ] || e2e_fail "no line \"Tasten: ...\" in the chapter \"${CHAPTER#\#\# }\""

# keys_of SECTION STEP [N]: the Nth key line of a step (the first by default).
keys_of() {
    local lines
    lines=${KEYS["$1|$2"]:-}
    lines=$(sed -n "${3:-1}p" <<<"$lines")
    [ -n "$lines" ] || e2e_fail "the guide has no key line $((${3:-1})) for step $2 of \"$1\""
    echo "$lines"
}

# The numbers a key line leaves to the reader, in angle brackets.
declare -A VALUES

# play SECTION STEP [N]: types the keys of that line, each after the screen
# has settled from the one before: a letter, digit, number or name as it
# stands, Taste as any key (Space), Eingabe as Enter, Leertaste as Space,
# <word> as VALUES[word].
play() {
    local line token
    line=$(keys_of "$@")
    E2E_CASE="$1, step $2: $line"
    echo "--- $E2E_CASE"
    for token in $line; do
        case "$token" in
            Taste | Leertaste) e2e_keys Space ;;
            Eingabe) e2e_keys Enter ;;
            "<"*">")
                token=${token#<}
                token=${token%>}
                [ -n "${VALUES[$token]:-}" ] || e2e_fail "no value for <$token>"
                e2e_type "${VALUES[$token]}"
                ;;
            *) e2e_type "$token" ;;
        esac
        e2e_settle
    done
}

# The save's fields (16-bit words of this machine): the year at 0, the
# statuses at 8, the systems (x, y, owner, shipyards, ships) at 10129.
word_at() { od -An -td2 -j "$1" -N 2 "$WORK/KORVANE2.DTA" | tr -d ' '; }
saved_year() { word_at 0; }
saved_status() { word_at $((8 + 2 * $1)); }
# A system of player $1 with ships, the lowest number first.
system_of() {
    local n
    for n in $(seq 1 "$(word_at 2)"); do
        if [ "$(word_at $((10129 + 10 * n + 4)))" = "$1" ] && [ "$(word_at $((10129 + 10 * n + 8)))" -gt 0 ]; then
            echo "$n"
            return
        fi
    done
}

e2e_case "before year 0"
e2e_start "$WORK" "'$KORVANE'"
e2e_wait_for "$T_TITLE_KEY"
play "$BEFORE" 2
e2e_wait_for "$T_UNIVERSE_ANNOUNCED"
play "$BEFORE" 3
e2e_wait_for "$T_MENU_PLAYER_INPUT"
play "$BEFORE" 4
e2e_expect_status 0 "the game master's start"
[ "$(saved_year)" = 0 ] || e2e_fail "the save holds year $(saved_year), not 0"
(cd "$WORK" && "$PRNCONV" --orders) || e2e_fail "no order sheets for year 0"
[ -f "$WORK/Befehlsbogen-Jahr-0.pdf" ] || e2e_fail "no Befehlsbogen-Jahr-0.pdf"

# One year as the game master plays it; MISSING is the player whose sheet
# did not come, handled with C and Z (computer) or with B in his turn.
missing="" handling=""
answer_turns() {
    local screen name
    screen=$(e2e_screen)
    if [ "$(e2e_prompt "$screen")" = "$T_TURN_MENU_END" ]; then
        name=$(sed -n 3p <<<"$screen")
        name=${name# }
        if [ "$name" = "$missing" ]; then
            [ "$handling" = B ] || e2e_fail "$name, handed to the computer, got the turn menu"
            play "$YEARLY" 3 1
        else
            player=${SLOTS[$name]}
            VALUES[von]=$(system_of "$player")
            [ -n "${VALUES[von]}" ] || e2e_fail "$name holds no system with ships"
            VALUES[nach]=$((VALUES[von] % 16 + 1))
            VALUES[Anzahl]=1
            play "$YEARLY" 4 2
            e2e_shows "$T_FLEET_REJECTED" && e2e_fail "$name's order from ${VALUES[von]} was refused"
            play "$YEARLY" 4 3
        fi
    elif ! e2e_answer_report; then
        sleep 0.05
    fi
}
declare -A SLOTS=([Anna]=1 [Bert]=2 [Jürgen]=3)

play_year() {
    local year="$1"
    missing="$2" handling="$3"
    e2e_case "year $year, $missing's sheet missing ($handling)"
    e2e_start "$WORK" "'$KORVANE'"
    e2e_wait_for "$T_TITLE_KEY"
    play "$YEARLY" 1
    e2e_wait_for "$T_MENU_PLAYER_INPUT"
    play "$YEARLY" 2
    e2e_wait_for "$T_MENU_PLAYER_INPUT"
    VALUES[Nr]=${SLOTS[$missing]}
    if [ "$handling" = C ]; then
        play "$YEARLY" 3 2
        e2e_wait_for "$T_MENU_PLAYER_INPUT"
    fi
    play "$YEARLY" 4 1
    e2e_answer_until "$T_DISK_PROMPT" 90 "year $year did not reach the disk prompt" answer_turns
    play "$YEARLY" 6
    e2e_wait_for "$T_MENU_PLAYER_INPUT"
    if [ "$handling" = C ]; then
        play "$YEARLY" 7 2
    else
        play "$YEARLY" 7 1
    fi
    e2e_expect_status 0 "the end of year $year"
    [ "$(saved_year)" = "$((year + 1))" ] || e2e_fail "the save holds year $(saved_year), not $((year + 1))"
    [ "$(saved_status "${SLOTS[$missing]}")" = 1 ] || e2e_fail "$missing does not play himself in the save"
    grep -aqF " Jahr: $((year + 1)) (KORVANE" "$WORK/KORVANE.PRN" || e2e_fail "year $((year + 1)) was not printed"
}

play_year 0 Bert C
play_year 1 Jürgen B

e2e_case "the order sheets after year 2: one for each of the three"
(cd "$WORK" && "$PRNCONV" --orders) || e2e_fail "no order sheets for year 2"
# The first page of each sheet lists the sheet's pages.
sheets=$(pdftotext "$WORK/Befehlsbogen-Jahr-2.pdf" - | grep -c "Dieser Bogen hat")
[ "$sheets" = 3 ] || e2e_fail "$sheets order sheets for three players who play themselves"

echo "PASS"
