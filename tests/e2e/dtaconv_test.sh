# SPDX-License-Identifier: GPL-3.0-or-later
# dtaconv in a real terminal: it converts the file the game wrote on a
# big-endian machine (year 5) when told year 5, a second run finds the file
# right, a wrong year writes nothing, and a missing file ends with status 1.
source "$(dirname "$0")/lib.sh"

DTACONV=${DTACONV_BIN:?DTACONV_BIN must name the dtaconv program}
FIXTURE="$E2E_DIR/../fixtures/known_state_big_endian.dta"
WORK="$E2E_TMP/work"
mkdir -p "$WORK"

# Runs dtaconv up to its year question and answers it.
convert_with_year() {
    e2e_start "$WORK" "'$DTACONV'"
    e2e_wait_for "$T_DTACONV_LOADING"
    e2e_wait_for "$T_ANY_KEY"
    e2e_keys Space
    e2e_wait_for "$T_DTACONV_YEAR"
    e2e_type "$1"
    e2e_keys Enter
}

e2e_case "converting the big-endian file"
cp "$FIXTURE" "$WORK/KORVANE2.DTA"
convert_with_year 5
if [ "$(printf '\001\000' | od -An -tu2 | tr -d ' ')" = 1 ]; then
    # On a machine that keeps the low byte first every word has its bytes
    # exchanged; the 99 name bytes at 30..128 stay.
    {
        dd if="$FIXTURE" bs=30 count=1 conv=swab
        dd if="$FIXTURE" iflag=skip_bytes,count_bytes skip=30 count=99 bs=99
        dd if="$FIXTURE" iflag=skip_bytes,count_bytes skip=129 count=11010 bs=11010 conv=swab
    } 2>/dev/null >"$E2E_TMP/expected.dta"
    e2e_wait_for "$T_SAVING"
    e2e_wait_for "$T_ANY_KEY"
    e2e_shows "$T_FILE_ERROR_PREFIX" && e2e_fail "the save reported a problem"
    e2e_keys Space
    e2e_expect_status 0 "after the conversion"
    e2e_expect_restored
    cmp -s "$WORK/KORVANE2.DTA" "$E2E_TMP/expected.dta" || e2e_fail "the converted file is not this machine's file"
    [ "$(ls -A "$WORK")" = KORVANE2.DTA ] || e2e_fail "a file of the save was left behind: $(ls -A "$WORK")"
    convert_with_year 5
fi
e2e_wait_for "$T_DTACONV_ALREADY_RIGHT"
e2e_keys Space
e2e_expect_status 0 "with the file already right"

e2e_case "a wrong year writes nothing"
cp "$WORK/KORVANE2.DTA" "$E2E_TMP/before.dta"
convert_with_year 8
e2e_wait_for "$T_DTACONV_WRONG_YEAR"
e2e_keys Space
e2e_expect_status 0 "after a wrong year"
cmp -s "$WORK/KORVANE2.DTA" "$E2E_TMP/before.dta" || e2e_fail "a wrong year changed the file"

# The years count round their 16-bit word, as the game shows them: a game
# in the year after 32767 is in year 32768.
e2e_case "a game past the year 32767"
if [ "$(printf '\001\000' | od -An -tu2 | tr -d ' ')" = 1 ]; then year_word='\000\200'; else year_word='\200\000'; fi
{
    printf "$year_word"
    tail -c +3 "$E2E_TMP/before.dta"
} >"$WORK/KORVANE2.DTA"
convert_with_year 32769
e2e_wait_for "$T_DTACONV_ALREADY_RIGHT"
e2e_keys Space
e2e_expect_status 0 "with a year past 32767"

e2e_case "no save file"
rm "$WORK/KORVANE2.DTA"
e2e_start "$WORK" "'$DTACONV'"
e2e_wait_for "$T_OPEN_ERROR"
e2e_keys Space
e2e_expect_status 1 "without a save file"
e2e_expect_restored

echo "PASS"
