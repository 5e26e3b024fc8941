#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# prnconv as a user calls it: what it writes where, its exit status and its
# German messages for wrong calls and bad files, and that no failed or
# killed run leaves an output or a temporary file behind or changes its input.
set -uo pipefail

: "${PRNCONV_BIN:?}" "${PRINTOUT_BIN:?}" "${KORVANE_VERSION:?}" "${FIXTURES_DIR:?}"
work=$(mktemp -d)
# fontconfig keeps its cache of the fonts in the test's folder, not in HOME.
export XDG_CACHE_HOME="$work/cache"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$case]: $*" >&2; failures=$((failures + 1)); }

"$PRINTOUT_BIN" 5 3 >"$work/game.prn" || { echo "cannot make a printout" >&2; exit 1; }

# Runs prnconv in a fresh directory holding the printout as KORVANE.PRN;
# sets status, out (standard output) and err (standard error).
run() {
    rm -rf "$work/dir" && mkdir "$work/dir" && cp "$work/game.prn" "$work/dir/KORVANE.PRN"
    (cd "$work/dir" && "$PRNCONV_BIN" "$@" >"$work/out" 2>"$work/err")
    status=$?
    out=$(tr -d '\0' <"$work/out")
    err=$(cat "$work/err")
}
listing() { (cd "$work/dir" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' '); }

case="--version and --help"
run --version
[ "$status" = 0 ] && [ "$out" = "prnconv $KORVANE_VERSION" ] || fail "status $status, \"$out\""
run --help
[ "$status" = 0 ] && grep -q -- "--year N" "$work/out" && [ -z "$err" ] || fail "status $status"

# Wrong calls: status 2, the reason and the usage on standard error, nothing written.
while IFS='|' read -r args message; do
    case="prnconv $args"
    # shellcheck disable=SC2086
    run $args
    [ "$status" = 2 ] || fail "status $status, not 2"
    grep -qF -- "$message" "$work/err" || fail "no \"$message\" in: $err"
    grep -q "^Aufruf: prnconv" "$work/err" || fail "no usage in: $err"
    [ "$(listing)" = "./KORVANE.PRN " ] || fail "it wrote: $(listing)"
done <<'CASES'
--frobnicate|Unbekannte Option --frobnicate.
-t|Unbekannte Option -t.
--year|Der Option --year fehlt ihr Wert.
-o|Der Option -o fehlt ihr Wert.
--year zwei|Das Jahr "zwei" ist keine Zahl von 0 bis 65535.
--year 65536|Das Jahr "65536" ist keine Zahl von 0 bis 65535.
KORVANE.PRN KORVANE.PRN|Nur eine Druckdatei auf einmal.
--orders --text|--orders und --text schließen einander aus.
--orders --year 3|--orders nimmt kein --year: der Spielstand hat sein Jahr.
--orders a.dta b.dta|Nur ein Spielstand auf einmal.
--torus|--torus gilt nur für die Befehlsbögen (--orders).
CASES

# A year is decimal digits and nothing else, whatever a number parser forgives.
for year in ' 3' '3 ' '+3' '-3' '0x3' '3.0' '' '99999999999999999999'; do
    case="prnconv --year '$year'"
    run --year "$year"
    [ "$status" = 2 ] || fail "status $status, not 2"
    grep -qF -- "Das Jahr \"$year\" ist keine Zahl von 0 bis 65535." "$work/err" || fail "the message is: $err"
    [ "$(listing)" = "./KORVANE.PRN " ] || fail "it wrote: $(listing)"
done
for year in 0 65535; do
    case="prnconv --year $year"
    run --year "$year"
    [ "$status" = 1 ] && grep -qF "enthält kein Jahr $year:" "$work/err" || fail "status $status: $err"
done
case="prnconv --year 003"
run --year 003 -o -
[ "$status" = 0 ] && pdfinfo - <"$work/out" | grep -q "^Title: *KORVANE Jahr 3$" || fail "status $status: $err"

# A file name reaches the terminal with its control bytes shown as octal
# escapes: no escape sequence of a name acts on the terminal.
while IFS='|' read -r name shown; do
    case="a file named $shown"
    name=$(printf '%b' "$name")
    run --text "$name"
    [ "$status" = 1 ] || fail "status $status"
    [ "$err" = "prnconv: $shown kann nicht gelesen werden: Datei oder Verzeichnis nicht gefunden." ] ||
        fail "the message is: $(od -c "$work/err" | head -3)"
    run --text -o "$name/x.txt"
    [ "$err" = "prnconv: $shown/x.txt kann nicht geschrieben werden: Datei oder Verzeichnis nicht gefunden." ] ||
        fail "the output's message is: $(od -c "$work/err" | head -3)"
done <<'CASES'
a\033[2Jb.prn|a\033[2Jb.prn
tab\tbell\a\177.prn|tab\011bell\007\177.prn
c1-\302\233-csi.prn|c1-\302\233-csi.prn
lone-\233-byte.prn|lone-\233-byte.prn
Jörg-€.prn|Jörg-€.prn
CASES

# Bad files and outputs: status 1 and a German message, nothing written, the input unchanged.
printf 'KORVANE2\0DTA\0\0\1\2' >"$work/binary"
: >"$work/empty"
while IFS='|' read -r setup args message; do
    case="prnconv $args ($setup)"
    rm -rf "$work/dir" && mkdir "$work/dir"
    case $setup in
        none) ;;
        empty) cp "$work/empty" "$work/dir/KORVANE.PRN" ;;
        binary) cp "$work/binary" "$work/dir/KORVANE.PRN" ;;
        game) cp "$work/game.prn" "$work/dir/KORVANE.PRN" ;;
        save) cp "$work/game.prn" "$work/dir/KORVANE.PRN" && cp "$work/binary" "$work/dir/KORVANE2.DTA" ;;
        link) cp "$work/game.prn" "$work/dir/KORVANE.PRN" && ln "$work/dir/KORVANE.PRN" "$work/dir/kopie.pdf" ;;
        symlinks)
            cp "$work/game.prn" "$work/dir/KORVANE.PRN" && cp "$work/game.prn" "$work/dir/ein.prn" &&
                cp "$work/binary" "$work/dir/KORVANE2.DTA" && ln "$work/dir/KORVANE2.DTA" "$work/dir/spiel.bin" &&
                ln -s KORVANE.PRN "$work/dir/zur-druckdatei.pdf" && ln -s ein.prn "$work/dir/zur-eingabe.pdf" &&
                ln -s spiel.bin "$work/dir/zum-spielstand.pdf" && ln -s fehlt/neu.pdf "$work/dir/ins-leere.pdf"
            ;;
        folder) mkdir "$work/dir/KORVANE.PRN" ;;
    esac
    before=$(listing)
    sums=$(cd "$work/dir" && find . -type f -exec md5sum {} + | sort)
    # shellcheck disable=SC2086
    (cd "$work/dir" && "$PRNCONV_BIN" $args >"$work/out" 2>"$work/err")
    status=$?
    [ "$status" = 1 ] || fail "status $status, not 1"
    [ "$(cat "$work/err")" = "prnconv: $message" ] || fail "the message is: $(cat "$work/err")"
    [ "$(listing)" = "$before" ] || fail "the directory now holds: $(listing)"
    [ "$(cd "$work/dir" && find . -type f -exec md5sum {} + | sort)" = "$sums" ] || fail "a file changed"
    [ ! -s "$work/out" ] || fail "it wrote to standard output"
done <<'CASES'
none||KORVANE.PRN kann nicht gelesen werden: Datei oder Verzeichnis nicht gefunden.
none|--text fehlt.prn|fehlt.prn kann nicht gelesen werden: Datei oder Verzeichnis nicht gefunden.
folder||KORVANE.PRN kann nicht gelesen werden: Ist ein Verzeichnis.
empty||KORVANE.PRN ist leer: darin steht kein Ausdruck des Spiels.
binary|--text|KORVANE.PRN ist keine Druckdatei des Spiels: die Datei enthält Binärdaten.
none|/dev/zero|/dev/zero ist keine Druckdatei des Spiels: die Datei enthält Binärdaten.
game|--year 9|KORVANE.PRN enthält kein Jahr 9: das letzte Spiel darin hat die Jahre 1 bis 5.
game|-o fehlt/aus.pdf|fehlt/aus.pdf kann nicht geschrieben werden: Datei oder Verzeichnis nicht gefunden.
game|-o .|. kann nicht geschrieben werden: Ist ein Verzeichnis.
game|--text -o /dev/full|/dev/full kann nicht geschrieben werden: Auf dem Gerät ist kein Platz mehr frei.
game|--text -o KORVANE.PRN|KORVANE.PRN: Das ist der Name einer Datei des Spiels; prnconv schreibt nicht darüber.
save|-o ./korvane2.dta|./korvane2.dta: Das ist der Name einer Datei des Spiels; prnconv schreibt nicht darüber.
link|-o kopie.pdf|kopie.pdf: Das ist die Eingabedatei selbst; prnconv schreibt nicht darüber.
symlinks|-o zur-druckdatei.pdf ein.prn|zur-druckdatei.pdf: Das ist der Name einer Datei des Spiels; prnconv schreibt nicht darüber.
symlinks|--text -o zur-eingabe.pdf ein.prn|zur-eingabe.pdf: Das ist die Eingabedatei selbst; prnconv schreibt nicht darüber.
symlinks|-o zum-spielstand.pdf|zum-spielstand.pdf: Das ist KORVANE2.DTA unter einem anderen Namen; prnconv schreibt nicht darüber.
symlinks|-o ins-leere.pdf|ins-leere.pdf kann nicht geschrieben werden: Datei oder Verzeichnis nicht gefunden.
CASES

# A pipe under the save's name (another player's, say) gets no reader:
# the order sheets are refused at once instead of waiting for its writer.
case="prnconv --orders with a pipe under the save's name"
rm -rf "$work/dir" && mkdir "$work/dir" && mkfifo "$work/dir/KORVANE2.DTA"
(cd "$work/dir" && timeout 10 "$PRNCONV_BIN" --orders >"$work/out" 2>"$work/err")
status=$?
[ "$status" = 1 ] || fail "status $status, not 1 (124: it waited for the pipe)"
[ "$(cat "$work/err")" = "prnconv: KORVANE2.DTA - Fehler beim Öffnen der Datei! Das ist keine gewöhnliche Datei." ] ||
    fail "the message is: $(cat "$work/err")"
[ "$(listing)" = "./KORVANE2.DTA " ] && [ ! -s "$work/out" ] || fail "it wrote: $(listing)"

# A file with a hole of a terabyte under the printer file's name (another
# player's, say) is refused by its size, before anything is read or kept.
case="a printer file of a terabyte"
rm -rf "$work/dir" && mkdir "$work/dir"
if ! truncate -s 1T "$work/dir/KORVANE.PRN" 2>/dev/null; then
    echo "SKIP [$case]: the temporary folder keeps no file of that size" >&2
else
    for args in "" "--text"; do
        # shellcheck disable=SC2086
        (cd "$work/dir" && "$PRNCONV_BIN" $args >"$work/out" 2>"$work/err")
        status=$?
        [ "$status" = 1 ] || fail "prnconv $args: status $status, not 1"
        [ "$(cat "$work/err")" = "prnconv: KORVANE.PRN kann nicht gelesen werden: Sie ist größer als eine Druckdatei je wird (1 GiB)." ] ||
            fail "prnconv $args: the message is: $(cat "$work/err")"
        [ "$(listing)" = "./KORVANE.PRN " ] && [ ! -s "$work/out" ] || fail "prnconv $args wrote: $(listing)"
    done
fi

case="an output through a symbolic link replaces the file it points to"
run --text
cp "$work/out" "$work/all.txt"
mkdir "$work/dir/ablage" && echo alt >"$work/dir/ablage/alt.txt"
ln -s ablage/alt.txt "$work/dir/alt.txt" && ln -s ablage/neu.txt "$work/dir/neu.txt"
for name in alt.txt neu.txt; do
    (cd "$work/dir" && "$PRNCONV_BIN" --text -o "$name" 2>"$work/err")
    status=$?
    [ "$status" = 0 ] && [ -L "$work/dir/$name" ] || fail "$name: status $status, the link is gone"
    cmp -s "$work/all.txt" "$work/dir/ablage/$name" || fail "$name: what the link points to is not the text"
done
[ "$(listing)" = "./KORVANE.PRN ./ablage ./ablage/alt.txt ./ablage/neu.txt ./alt.txt ./neu.txt " ] ||
    fail "the directory holds: $(listing)"

case="an existing output the user may not write"
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
else
    as_user() { "$@"; }
fi
if [ "$(id -u)" = 0 ] && ! command -v setpriv >/dev/null; then
    echo "SKIP [$case]: root without setpriv cannot run it as another user" >&2
else
    ro=$(mktemp -d /tmp/prnconv-ro.XXXXXX) && chmod 755 "$ro"
    cp "$work/game.prn" "$ro/spiel.prn" && echo alt >"$ro/alt.txt" && chmod 444 "$ro/alt.txt"
    [ "$(id -u)" = 0 ] && chown -R nobody:nogroup "$ro"
    cp "$PRNCONV_BIN" "$ro/prnconv" && chmod 755 "$ro/prnconv"
    (cd "$ro" && as_user ./prnconv --text -o alt.txt spiel.prn >/dev/null 2>"$work/err")
    status=$?
    [ "$status" = 1 ] || fail "status $status"
    [ "$(cat "$work/err")" = "prnconv: alt.txt kann nicht geschrieben werden: Keine Berechtigung." ] ||
        fail "the message is: $(cat "$work/err")"
    [ "$(cat "$ro/alt.txt")" = alt ] && [ "$(ls -A "$ro" | tr '\n' ' ')" = "alt.txt prnconv spiel.prn " ] ||
        fail "the file was replaced or something was left: $(ls -A "$ro")"
    rm -rf "$ro"
fi

case="the PDF under the printer file's name"
run
[ "$status" = 0 ] && [ -z "$err" ] && [ -z "$out" ] || fail "status $status, $err"
[ "$(listing)" = "./KORVANE.PRN ./KORVANE.pdf " ] || fail "the directory holds: $(listing)"
pdfinfo "$work/dir/KORVANE.pdf" >"$work/info" || fail "pdfinfo cannot read it"
grep -q "^Title: *KORVANE Jahre 1 bis 5$" "$work/info" || fail "title: $(grep Title "$work/info")"
grep -q "^Page size: *595.276 x 841.89 pts (A4)" "$work/info" || fail "not A4"
cmp -s "$work/game.prn" "$work/dir/KORVANE.PRN" || fail "the printer file changed"

case="one year's PDF to standard output"
run --year 3 -o -
[ "$status" = 0 ] && [ "${out:0:5}" = "%PDF-" ] || fail "status $status, $err"
grep -q "^Title: *KORVANE Jahr 3$" <<<"$(pdfinfo - <"$work/out")" || fail "no title for year 3"
[ "$(listing)" = "./KORVANE.PRN " ] || fail "the directory holds: $(listing)"

case="the text"
run --text
[ "$status" = 0 ] && [ -z "$err" ] || fail "status $status, $err"
iconv -f UTF-8 -t UTF-8 "$work/out" >/dev/null 2>&1 || fail "not valid UTF-8"
! grep -q $'\r' "$work/out" || fail "carriage returns left"
grep -q "^ Jörg    :   System:" "$work/out" || fail "no name with its umlaut"
[ "$(tr -dc '\f' <"$work/out" | wc -c)" = "$(tr -dc '\f' <"$work/game.prn" | wc -c)" ] || fail "form feeds lost"
[ "$(tr -d '\r' <"$work/game.prn" | iconv -f CP437 -t UTF-8)" = "$out" ] || fail "the text is not the printout decoded"
cp "$work/out" "$work/all.txt"
run --text -o jahr.txt --year 2 KORVANE.PRN
[ "$status" = 0 ] && grep -q "^ Jahr: 2 (KORVANE" "$work/dir/jahr.txt" && ! grep -q "^ Jahr: [13] " "$work/dir/jahr.txt" ||
    fail "status $status, year 2 not alone in jahr.txt"
(cd "$work/dir" && "$PRNCONV_BIN" --text - <KORVANE.PRN >"$work/out" 2>"$work/err") && cmp -s "$work/out" "$work/all.txt" ||
    fail "standard input gives another text"

case="standard output into the printer file itself"
for target in - /dev/stdout; do
    (cd "$work/dir" && "$PRNCONV_BIN" --text -o "$target" >>KORVANE.PRN 2>"$work/err")
    status=$?
    [ "$status" = 1 ] && grep -q "Das ist die Eingabedatei selbst" "$work/err" || fail "-o $target: status $status"
    cmp -s "$work/game.prn" "$work/dir/KORVANE.PRN" || fail "-o $target: the printer file changed"
done

case="without its font"
# A fontconfig that knows no font at all: no PDF (never one in a substitute
# font), but the text needs none.
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s/fccache</cachedir></fontconfig>\n' "$work" >"$work/fonts.conf"
run_without_fonts() { (cd "$work/dir" && FONTCONFIG_FILE="$work/fonts.conf" "$PRNCONV_BIN" "$@" >"$work/out" 2>"$work/err"); }
run_without_fonts -o ohne.pdf
status=$?
[ "$status" = 1 ] && [ ! -e "$work/dir/ohne.pdf" ] || fail "status $status"
[ "$(cat "$work/err")" = 'prnconv: Die Schrift "DejaVu Sans Mono" ist nicht installiert (Debian-Paket fonts-dejavu-core); ohne sie entsteht kein PDF.' ] ||
    fail "the message is: $(cat "$work/err")"
run_without_fonts --text && cmp -s "$work/out" "$work/all.txt" || fail "the text needs no font"

case="a printer file cut off in the middle of a year"
head -c -2000 "$work/game.prn" >"$work/cut.prn"
(cd "$work/dir" && "$PRNCONV_BIN" "$work/cut.prn" -o cut.pdf >"$work/out" 2>"$work/err")
status=$?
[ "$status" = 0 ] && [ -s "$work/dir/cut.pdf" ] || fail "status $status"
grep -q "^prnconv: Warnung: .*cut.prn endet mitten im Jahr 5; umgewandelt wird, was bis dahin gedruckt ist.$" "$work/err" ||
    fail "no warning: $(cat "$work/err")"
(cd "$work/dir" && "$PRNCONV_BIN" "$work/cut.prn" --year 4 -o vier.pdf 2>"$work/err") && [ ! -s "$work/err" ] ||
    fail "a whole year of a cut file is warned about: $(cat "$work/err")"
# A star map cut by a printer limit after the last year is no year cut off.
{ cat "$work/game.prn" && head -c 1000 "$work/game.prn"; } >"$work/cut.prn"
(cd "$work/dir" && "$PRNCONV_BIN" --text "$work/cut.prn" 2>"$work/err" >/dev/null)
grep -q "^prnconv: Warnung: .*cut.prn endet mitten in einer Seite; umgewandelt wird, was bis dahin gedruckt ist.$" \
    "$work/err" || fail "a cut star map: $(cat "$work/err")"

fixtures="$(dirname "$0")/../fixtures"
case="order sheets beside the save"
rm -rf "$work/dir" && mkdir -p "$work/dir/post"
cp "$fixtures/turn/turn_game.dta" "$work/dir/post/KORVANE2.DTA"
(cd "$work/dir" && "$PRNCONV_BIN" --orders post/KORVANE2.DTA >"$work/out" 2>"$work/err")
status=$?
[ "$status" = 0 ] && [ ! -s "$work/err" ] || fail "status $status: $(cat "$work/err")"
[ "$(listing)" = "./post ./post/Befehlsbogen-Jahr-3.pdf ./post/KORVANE2.DTA " ] || fail "the directory holds: $(listing)"
[ "$(pdftotext "$work/dir/post/Befehlsbogen-Jahr-3.pdf" - | grep -c "Dieser Bogen hat")" = 2 ] ||
    fail "not one sheet for each of the two players"
cmp -s "$fixtures/turn/turn_game.dta" "$work/dir/post/KORVANE2.DTA" || fail "the save changed"

case="a save of the other byte order"
rm -rf "$work/dir" && mkdir "$work/dir"
cp "$fixtures/known_state_big_endian.dta" "$work/dir/KORVANE2.DTA"
(cd "$work/dir" && "$PRNCONV_BIN" --orders >"$work/out" 2>"$work/err")
status=$?
[ "$status" = 1 ] || fail "status $status"
[ "$(cat "$work/err")" = "prnconv: KORVANE2.DTA - Datei ist beschädigt!
prnconv: Der Spielstand stammt wohl von einem Rechner der anderen Byte-Reihenfolge; dtaconv wandelt ihn für diesen Rechner um." ] ||
    fail "the messages are: $(cat "$work/err")"
[ "$(listing)" = "./KORVANE2.DTA " ] || fail "the directory holds: $(listing)"

# Runs that fail or are killed while they write leave nothing behind.
"$PRINTOUT_BIN" 1500 3 >"$work/big.prn"
case="a run past the file size limit"
rm -rf "$work/dir" && mkdir "$work/dir"
(cd "$work/dir" && ulimit -f 64 && "$PRNCONV_BIN" "$work/big.prn" -o big.pdf 2>"$work/err")
status=$?
[ "$status" = 1 ] || fail "status $status"
grep -q "^prnconv: big.pdf kann nicht geschrieben werden: Die Datei wird zu groß.$" "$work/err" || fail "$(cat "$work/err")"
[ "$(listing)" = "" ] || fail "left behind: $(listing)"

for signal in KILL TERM INT; do
    case="a run killed with SIG$signal while it writes"
    rm -rf "$work/dir" && mkdir "$work/dir"
    (cd "$work/dir" && exec "$PRNCONV_BIN" "$work/big.prn" -o big.pdf 2>/dev/null) &
    pid=$!
    # Wait until it has its output open and has written to it.
    writing=""
    for _ in $(seq 1 500); do
        for fd in /proc/$pid/fd/*; do
            target=$(readlink "$fd" 2>/dev/null) || continue
            [[ "$target" == "$work/dir/"* ]] && [ "$(stat -L -c %s "$fd" 2>/dev/null || echo 0)" -gt 0 ] && writing=yes
        done
        [ -n "$writing" ] && break
        sleep 0.01
    done
    [ -n "$writing" ] || fail "never saw it writing"
    kill -s "$signal" "$pid"
    wait "$pid"
    status=$?
    [ "$status" -gt 128 ] || fail "status $status: it finished before the signal"
    [ "$(listing)" = "" ] || fail "left behind: $(listing)"
done

case="the printer file and the save that a real game wrote"
rm -rf "$work/dir" && mkdir "$work/dir"
cp "$FIXTURES_DIR/prnconv/KORVANE.PRN" "$FIXTURES_DIR/prnconv/KORVANE2.DTA" "$work/dir/"
(cd "$work/dir" && "$PRNCONV_BIN" && "$PRNCONV_BIN" --orders) 2>"$work/err" || fail "$(cat "$work/err")"
[ "$(listing)" = "./Befehlsbogen-Jahr-3.pdf ./KORVANE.PRN ./KORVANE.pdf ./KORVANE2.DTA " ] || fail "it wrote: $(listing)"
grep -q "^Title: *KORVANE Jahre 1 bis 3$" <<<"$(pdfinfo "$work/dir/KORVANE.pdf")" || fail "not the years 1 to 3"
[ "$(pdftotext "$work/dir/Befehlsbogen-Jahr-3.pdf" - | grep -c "Dieser Bogen hat")" = 2 ] ||
    fail "not one sheet for each of the two players who play themselves"
for file in KORVANE.PRN KORVANE2.DTA; do
    cmp -s "$FIXTURES_DIR/prnconv/$file" "$work/dir/$file" || fail "$file was changed"
done

[ "$failures" = 0 ] && echo PASS
exit $((failures > 0))
