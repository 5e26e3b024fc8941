#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A play-by-mail game of three years played in a real terminal with the real
# korvane: three players, one of them "Jürgen", one star map printed after
# the new universe, play by mail switched on, the third player handed to the
# computer; Jürgen sends a ship every year. Then prnconv turns the printer
# file and the save that the game wrote into what the game master mails, and
# the tools people use read it back: pdfinfo, pdffonts, pdftotext, pdftoppm.
source "$(dirname "$0")/lib.sh"

KORVANE=${KORVANE_BIN:?KORVANE_BIN must name the korvane program}
PRNCONV=${PRNCONV_BIN:?PRNCONV_BIN must name the prnconv program}
YEARS=3
WORK="$E2E_TMP/work"
OUT="$E2E_TMP/out"
mkdir -p "$WORK" "$OUT"
for tool in pdfinfo pdffonts pdftotext pdftoppm iconv; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing (poppler-utils)"
done

e2e_case "a new game of three players with a star map printed"
e2e_start "$WORK" "'$KORVANE'"
e2e_wait_for "$T_TITLE_KEY"
e2e_type "W"
e2e_wait_for "$T_LOAD_OR_NEW"
e2e_type "n"
e2e_wait_for "$T_PLAYER_COUNT"
e2e_type "3"
e2e_wait_for "$T_UNIVERSE_SIZE"
e2e_type "1"
e2e_wait_for "$T_CONDITIONS"
e2e_type "1"
e2e_enter_names Jürgen Anna Bert
e2e_wait_for "$T_UNIVERSE_ANNOUNCED"
e2e_type "W"
e2e_wait_for "$T_UNIVERSE_MING"
e2e_type "J"
e2e_wait_for "$T_STAR_MAPS_QUESTION"
e2e_type "1"
e2e_wait_for "$T_STAR_MAP_KEY"
e2e_type "W"
e2e_wait_for "$T_MENU_PLAYER_INPUT"

e2e_case "play by mail on, Bert handed to the computer"
e2e_type "P"
e2e_wait_for "$T_PBM_MODE_OFF"
e2e_type "1"
e2e_wait_for "$T_PBM_MODE_ON"
e2e_type "0"
e2e_wait_for "$T_MENU_PLAYER_INPUT"
e2e_type "C"
e2e_wait_for " 3 : Bert"
e2e_type "3"
e2e_wait_for " 3 : Bert$T_PLAYER_COMPUTER"
e2e_type "0"
e2e_wait_for "$T_MENU_PLAYER_INPUT"

# Jürgen sends one ship from his home system to system 16 (Ming's) once a
# year (the order is refused once system 1 is no longer his); Anna ends her
# turns at once. Every report and question of the year is answered: a fleet
# that reaches Ming's system does not attack and retreats, so whether and
# when it arrives changes nothing that is checked below.
ordered=""
answer_the_year() {
    local screen
    screen=$(e2e_screen)
    # The menu waits for a key only while nothing is written below it.
    if [ "$(e2e_prompt "$screen")" = "$T_TURN_MENU_END" ]; then
        if grep -qx " Jürgen" <<<"$screen" && [ -z "$ordered" ]; then
            ordered=yes
            e2e_keys Space
            e2e_wait_for "$T_FLEET_SOURCE"
            e2e_type "1"
            e2e_keys Enter
            e2e_wait_for "$T_FLEET_TARGET"
            e2e_type "16"
            e2e_keys Enter
            e2e_wait_for "$T_FLEET_SHIPS"
            e2e_type "1"
            e2e_key_then_change Enter
        else
            e2e_key_then_change b
        fi
    elif ! e2e_answer_report; then
        sleep 0.05
    fi
}
for year in $(seq 1 $YEARS); do
    e2e_case "year $year played through to the next menu"
    ordered=""
    e2e_keys Space
    e2e_wait_gone "$T_MENU_PLAYER_INPUT"
    e2e_answer_until "$T_MENU_PLAYER_INPUT" 60 "year $year did not come back to the menu" answer_the_year
    [ "$(od -An -td2 -N2 "$WORK/KORVANE2.DTA" | tr -d ' ')" = "$year" ] || e2e_fail "the save does not hold year $year"
done

e2e_case "the game ended from the menu"
e2e_type "E"
e2e_wait_for "$T_END_QUESTION"
e2e_type "J"
e2e_wait_for "$T_END_SAVE_QUESTION"
e2e_type "N"
e2e_expect_status 0 "the end chosen in the menu"

PRN="$WORK/KORVANE.PRN"
DTA="$WORK/KORVANE2.DTA"
inputs=$(md5sum "$PRN" "$DTA")
# Where KEEP_FIXTURES names a directory, the game's two files are kept there
# (tests/fixtures/prnconv was made so).
if [ -n "${KEEP_FIXTURES:-}" ]; then cp "$PRN" "$DTA" "$KEEP_FIXTURES"/; fi

# Lines without the layout: form feeds as line ends, every run of blanks
# one blank, no blanks at either end, no empty lines.
normalized() { tr '\f' '\n' | sed -E 's/[[:space:]]+/ /g; s/^ //; s/ $//' | grep -v '^$' || true; }
# The running heads of the PDF pages ("KORVANE Jahr 2 · Seite 3 von 5").
without_running_heads() { grep -vE '^KORVANE Jahr [0-9]+ · Seite [0-9]+ von [0-9]+$' || true; }
pdf_value() { pdfinfo "$1" | sed -n "s/^$2: *//p"; }

e2e_case "prnconv: the whole printer file as PDF"
(cd "$WORK" && "$PRNCONV") || e2e_fail "prnconv failed on the game's printer file"
PDF="$WORK/KORVANE.pdf"
[ -f "$PDF" ] || e2e_fail "no KORVANE.pdf beside the printer file"
pages=$(pdf_value "$PDF" Pages)
[ "$(pdf_value "$PDF" "Page size")" = "595.276 x 841.89 pts (A4)" ] ||
    e2e_fail "the pages are not A4: $(pdf_value "$PDF" "Page size")"
[ "$(pdf_value "$PDF" Title)" = "KORVANE Jahre 1 bis $YEARS" ] || e2e_fail "title: $(pdf_value "$PDF" Title)"
forms=$(tr -cd '\f' <"$PRN" | wc -c)
# One page at least for each form feed (the star map, then one per year), and the course of the game.
[ "$pages" -ge $((forms + 1)) ] || e2e_fail "$pages pages for $forms form feeds"
pdffonts "$PDF" | awk 'NR > 2 && /DejaVuSansMono/ { found = 1; if ($(NF - 4) != "yes") bad = 1 } END { exit !(found && !bad) }' ||
    e2e_fail "the font is not embedded: $(pdffonts "$PDF")"
pdftotext -layout -l $((pages - 1)) "$PDF" "$OUT/printout.txt"
# grep reads to the end (no -q), so that the writer never meets a closed pipe.
pdftotext -layout -f "$pages" -l "$pages" "$PDF" - | grep -F "Spielverlauf" >/dev/null || e2e_fail "no course of the game on the last page"
grep -qF "Jürgen" "$OUT/printout.txt" || e2e_fail "the name with the umlaut is not in the PDF"
grep -qF "Jahr $YEARS · Seite" "$OUT/printout.txt" || e2e_fail "no running head names year $YEARS"

e2e_case "prnconv --text: UTF-8 without carriage returns, the same lines as the PDF"
"$PRNCONV" --text "$PRN" >"$OUT/printout.utf8" || e2e_fail "prnconv --text failed"
iconv -f UTF-8 -t UTF-8 "$OUT/printout.utf8" >/dev/null || e2e_fail "the text is not valid UTF-8"
[ "$(tr -cd '\r' <"$OUT/printout.utf8" | wc -c)" = 0 ] || e2e_fail "the text has carriage returns"
[ "$(tr -cd '\f' <"$OUT/printout.utf8" | wc -c)" = "$forms" ] || e2e_fail "the text does not keep the form feeds"
grep -qF "Jürgen" "$OUT/printout.utf8" || e2e_fail "the name with the umlaut is not in the text"
grep -qF "$(printed_text YEAR_HEADING_START)$YEARS$(printed_text YEAR_HEADING_END)" "$OUT/printout.utf8" ||
    e2e_fail "the last year is not in the text"
normalized <"$OUT/printout.utf8" >"$OUT/text.lines"
normalized <"$OUT/printout.txt" | without_running_heads >"$OUT/pdf.lines"
diff "$OUT/text.lines" "$OUT/pdf.lines" >"$OUT/lines.diff" ||
    e2e_fail "the PDF's lines differ from the text's: $(head -20 "$OUT/lines.diff")"
# Every scoreboard holds each of the 16 systems once: the lines compared are the year's printout.
[ "$(grep -c "Anzahl der Werften" "$OUT/text.lines")" = $((16 * YEARS)) ] || e2e_fail "the scoreboards are not whole"

e2e_case "prnconv --year: one year alone, as PDF and as text"
"$PRNCONV" --year 2 -o "$OUT/year2.pdf" "$PRN" || e2e_fail "prnconv --year 2 failed"
[ "$(pdf_value "$OUT/year2.pdf" Title)" = "KORVANE Jahr 2" ] || e2e_fail "title of year 2: $(pdf_value "$OUT/year2.pdf" Title)"
pdftotext -layout "$OUT/year2.pdf" "$OUT/year2.txt"
grep -qF " Jahr: 2 (KORVANE" "$OUT/year2.txt" || e2e_fail "year 2 is not in its PDF"
grep -qE " Jahr: (1|3) \(KORVANE" "$OUT/year2.txt" && e2e_fail "another year is in the PDF of year 2"
"$PRNCONV" --text --year 2 "$PRN" >"$OUT/year2.utf8" || e2e_fail "prnconv --text --year 2 failed"
grep -qF " Jahr: 2 (KORVANE" "$OUT/year2.utf8" || e2e_fail "year 2 is not in its text"
grep -qE " Jahr: (1|3) \(KORVANE" "$OUT/year2.utf8" && e2e_fail "another year is in the text of year 2"
# Year 1 goes out with the star map printed before its turns.
"$PRNCONV" --text --year 1 "$PRN" | grep -F "(01)" >/dev/null || e2e_fail "the star map is not with year 1"

e2e_case "prnconv --orders: a sheet for each player who plays himself"
(cd "$OUT" && "$PRNCONV" --orders "$DTA") || e2e_fail "prnconv --orders failed"
ORDERS="$WORK/Befehlsbogen-Jahr-$YEARS.pdf"
[ -f "$ORDERS" ] || e2e_fail "no Befehlsbogen-Jahr-$YEARS.pdf beside the save: $(ls "$WORK")"
[ "$(pdf_value "$ORDERS" "Page size")" = "595.276 x 841.89 pts (A4)" ] || e2e_fail "the order sheets are not A4"

# The save's fields: statuses at byte 8, names at 30, fleets (1000 records
# of active, arrival, owner, target, ships) at 129, systems (100 records of
# x, y, owner, shipyards, ships) at 10129; 16-bit words of this machine.
words() { od -An -td2 -v -j "$1" -N "$2" "$DTA" | tr -s ' ' '\n' | grep -v '^$'; }
mapfile -t status < <(words 8 22)
systems_of() {  # "number shipyards ships" of each system of owner $1 (0: every player's but $2)
    words 10129 1000 | awk -v owner="$1" -v but="${2:-}" -v n="$(words 2 2)" '
        { v[NR - 1] = $1 }
        END { for (s = 1; s <= n; ++s) { o = v[s * 5 + 2]
            if ((but == "" && o == owner) || (but != "" && o >= 1 && o <= 9 && o != but)) print s, v[s * 5 + 3], v[s * 5 + 4] } }'
}
fleets_of() {  # "target ships arrival" of each fleet of owner $1
    words 129 10000 | awk -v owner="$1" '
        { v[NR - 1] = $1 }
        END { for (f = 0; f < 1000; ++f) if (v[f * 5] != 0 && v[f * 5 + 2] == owner) print v[f * 5 + 3], v[f * 5 + 4], v[f * 5 + 1] }'
}
names=("" Jürgen Anna Bert)
# The first page of each sheet, which lists the sheet's pages.
total=$(pdf_value "$ORDERS" Pages)
first_pages=()
for p in $(seq 1 "$total"); do
    pdftotext -f "$p" -l "$p" "$ORDERS" - | grep -F "Dieser Bogen hat" >/dev/null && first_pages+=("$p")
done
sheets=0
for player in 1 2 3 4 5 6 7 8 9; do
    [ "${status[$player]}" = 1 ] || continue
    page=${first_pages[$sheets]:-0}
    sheets=$((sheets + 1))
    sheet=$(pdftotext -layout -f "$page" -l "$page" "$ORDERS" - | normalized)
    name=${names[$player]}
    grep -qxF "Spieler Nr.$player: $name" <<<"$sheet" || e2e_fail "page $page is not $name's: $sheet"
    grep -qF "Befehlsbogen für das Jahr $YEARS" <<<"$sheet" || e2e_fail "page $page does not name year $YEARS"
    while read -r number yards ships; do
        grep -qE "(^| )$number $yards $ships( |$)" <<<"$sheet" || e2e_fail "$name's system $number ($yards, $ships) is not on the sheet"
    done < <(systems_of "$player")
    while read -r number yards ships; do
        grep -qE "(^| )$number $yards $ships( |$)" <<<"$sheet" && e2e_fail "another's system $number ($yards, $ships) is on $name's sheet"
    done < <(systems_of 0 "$player")
    fleets=$(fleets_of "$player")
    if [ -z "$fleets" ]; then
        grep -qF "Keine Flotte unterwegs." <<<"$sheet" || e2e_fail "$name has no fleet, but the sheet does not say so"
    fi
    while read -r target ships arrival; do
        [ -n "$target" ] || continue
        grep -qE "(^| )$target $ships $arrival( |$)" <<<"$sheet" || e2e_fail "$name's fleet to $target is not on the sheet"
    done <<<"$fleets"
    grep -qF "von System" <<<"$sheet" && grep -qF "nach System" <<<"$sheet" || e2e_fail "no order form on $name's sheet"
done
[ "$sheets" = 2 ] || e2e_fail "$sheets players play themselves, expected Jürgen and Anna"
[ "${#first_pages[@]}" = "$sheets" ] || e2e_fail "${#first_pages[@]} order sheets for $sheets players"
pdftoppm -gray -r 20 -f 1 -l 1 "$ORDERS" "$OUT/sheet"
ink=$(od -An -tu1 -v "$OUT/sheet-1.pgm" | tr -s ' ' '\n' | awk '$1 != "" && $1 < 128 { n++ } END { print n + 0 }')
[ "$ink" -gt 200 ] || e2e_fail "the first order sheet is blank ($ink dark pixels)"

e2e_case "the game's files are as the game left them"
[ "$(md5sum "$PRN" "$DTA")" = "$inputs" ] || e2e_fail "prnconv changed the printer file or the save"

echo "PASS"
