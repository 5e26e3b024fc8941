# SPDX-License-Identifier: GPL-3.0-or-later
# The screens shown in the player's guide are the game's own: this test
# plays the start of a game under tmux, captures each screen the guide shows
# and compares it with the guide's copy. With GUIDE_UPDATE=1 it writes the
# captures into the guide instead.
#
# A screen sits in docs/anleitung.md between "<!-- bildschirm: NAME -->" and
# "<!-- ende: NAME -->" as a text block, without trailing blanks and without
# the empty rows below the last text.
source "$(dirname "$0")/lib.sh"

KORVANE=${KORVANE_BIN:?KORVANE_BIN must name the korvane program}
DTACONV=${DTACONV_BIN:?DTACONV_BIN must name the dtaconv program}
GUIDE=$(cd "$E2E_DIR/../.." && pwd)/docs/anleitung.md
SCREENS="$E2E_TMP/screens"
WORK="$E2E_TMP/work"
mkdir -p "$SCREENS" "$WORK"

# capture NAME TEXT: waits for TEXT, then keeps the screen as NAME.
capture() {
    e2e_wait_for "$2"
    e2e_settle
    e2e_screen | sed 's/[[:space:]]*$//' | sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}' >"$SCREENS/$1"
}

e2e_case "the start of a game"
e2e_start "$WORK" "'$KORVANE'"
capture titel "$T_TITLE_KEY"
e2e_type "W"
capture laden-oder-neu "$T_LOAD_OR_NEW"
e2e_type "L"
capture laden-fehlgeschlagen "$T_ANY_KEY"
e2e_keys Space
capture laden-wiederholen "$T_LOAD_NEW_INSTEAD"
e2e_type "0"
e2e_wait_for "$T_PLAYER_COUNT"
e2e_type "2"
e2e_wait_for "$T_UNIVERSE_LARGEST"
e2e_type "1"
capture neues-spiel "$T_CONDITIONS"
e2e_type "1"
e2e_enter_names Anna Bert
capture universum "$T_UNIVERSE_ANNOUNCED"
e2e_type "W"
e2e_wait_for "$T_UNIVERSE_MING"
e2e_type "J"
capture sternenkarten-drucken "$T_STAR_MAPS_QUESTION"
e2e_type "0"
capture zwischen-den-jahren "$T_MENU_PROMPT"

e2e_case "the menus between years"
e2e_type "C"
capture computer-spielt "$T_PLAYER_LIST_PROMPT"
e2e_type "2"
capture computer-spielt-bert "$T_PLAYER_COMPUTER"
e2e_type "0"
e2e_wait_for "$T_MENU_PLAYER_INPUT"
e2e_type "P"
capture play-by-mail "$T_PBM_PROMPT_OFF"
e2e_type "1"
capture play-by-mail-ein "$T_PBM_PROMPT_ON"
e2e_type "3"
capture masterfunktionen "$T_MASTER_PROMPT"
e2e_type "0"
e2e_wait_for "$T_PBM_PROMPT_ON"
e2e_type "0"
e2e_wait_for "$T_MENU_PLAYER_INPUT"
e2e_type "E"
capture spiel-beenden "$T_END_QUESTION"
e2e_type "N"
e2e_wait_for "$T_MENU_PLAYER_INPUT"

e2e_case "a turn"
e2e_keys Space
capture befehlsmenue "$T_TURN_MENU_END"
e2e_keys Space
e2e_wait_for "$T_FLEET_SOURCE"
e2e_type "1"
e2e_keys Enter
e2e_type "1"
e2e_keys Enter
e2e_type "10"
e2e_keys Enter
capture eingabefehler "$T_FLEET_REJECTED_KEY"
e2e_type "W"
e2e_wait_gone "$T_FLEET_REJECTED"
e2e_type "B"

# The year runs its reports (each waits for a key) up to the disk prompt of
# the play-by-mail save.
answer_the_year() { e2e_answer_report || sleep 0.05; }
e2e_answer_until "$T_DISK_PROMPT" 60 "the disk prompt did not come" answer_the_year
capture diskette "$T_DISK_PROMPT"
e2e_type "W"
capture speichern "$T_ANY_KEY"
e2e_keys Space
e2e_wait_for "$T_MENU_PLAYER_INPUT"
pid=$(e2e_pid)
kill -TERM "$pid"
e2e_expect_status 143 "SIGTERM in the menu between years"

e2e_case "dtaconv on the saved game"
e2e_start "$WORK" "'$DTACONV'"
e2e_wait_for "$T_ANY_KEY"
e2e_keys Space
e2e_wait_for "$T_DTACONV_YEAR"
e2e_type "1"
e2e_keys Enter
capture dtaconv "$T_DTACONV_ALREADY_RIGHT"
e2e_keys Space
e2e_expect_status 0 "dtaconv on a file of this machine"

e2e_case "the start of a game in lines"
source "$(dirname "$0")/line_mode_lib.sh"
lm_start "TERM=dumb '$KORVANE'"
lm_wait
lm_type "W"
lm_type "n"
lm_type "2"
# The lines as written, the one left open with them.
{ lm_since 0; echo; } | sed 's/[[:space:]]*$//' >"$SCREENS/zeilen-spielbeginn"
kill -TERM "$LM_PID"
e2e_expect_status 143 "SIGTERM in the line mode"

e2e_case "the guide's screens"
if [ -n "${GUIDE_SCREENS_OUT:-}" ]; then cp "$SCREENS"/* "$GUIDE_SCREENS_OUT"; fi
if [ "${GUIDE_UPDATE:-0}" = 1 ]; then
    SCREENS="$SCREENS" perl -0777 -i -pe '
        s{(<!-- bildschirm: ([a-z-]+) -->\n```text\n).*?(```\n<!-- ende: \2 -->)}{
            my ($head, $name, $tail) = ($1, $2, $3);
            open my $f, "<", "$ENV{SCREENS}/$name" or die "no capture $name\n";
            local $/; my $screen = <$f>; "$head$screen$tail"
        }gse' "$GUIDE"
fi
status=0
for file in "$SCREENS"/*; do
    name=$(basename "$file")
    perl -0777 -ne 'print $1 if /<!-- bildschirm: \Q'"$name"'\E -->\n```text\n(.*?)```\n<!-- ende: \Q'"$name"'\E -->/s' "$GUIDE" >"$E2E_TMP/in-guide"
    if ! grep -q "<!-- bildschirm: $name -->" "$GUIDE"; then
        echo "the guide lacks the screen $name" >&2
        status=1
    elif ! diff -u "$E2E_TMP/in-guide" "$file" >&2; then
        echo "the guide's screen $name differs from the game (update: GUIDE_UPDATE=1 ctest -R e2e.korvane_guide_screens)" >&2
        status=1
    fi
done
for name in $(grep -o '<!-- bildschirm: [a-z-]* -->' "$GUIDE" | sed 's/<!-- bildschirm: \(.*\) -->/\1/'); do
    [ -f "$SCREENS/$name" ] || { echo "the guide's screen $name is captured nowhere" >&2; status=1; }
done
[ "$status" = 0 ] || e2e_fail "the guide's screens are not the game's"
echo PASS
