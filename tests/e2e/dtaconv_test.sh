#!/bin/bash
# dtaconv and korvane's load in a real terminal (tmux, 80 x 25):
#  1. dtaconv converts the file the game wrote on a big-endian machine
#     (tests/fixtures/known_state_big_endian.dta, year 5) when told year 5,
#     and a second run finds it in the right format;
#  2. korvane's L choice without a save file shows the open error and the
#     retry menu, and the retry loads again.
set -euo pipefail

: "${DTACONV_BIN:?}" "${KORVANE_BIN:?}" "${E2E_DIR:?}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
fixture=$E2E_DIR/../fixtures/known_state_big_endian.dta
work=$(mktemp -d)
runs=0
socket=korvane_e2e_dtaconv_$$_$runs
tm() { tmux -u -L "$socket" -f /dev/null "$@"; }
cleanup() {
    tm kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- screen ---"
    tm capture-pane -p -t e2e 2>/dev/null || true
    exit 1
}

# Starts a program in a new 80 x 25 session in the work directory; the shell
# reports its exit status on the screen afterwards. Every run gets a server
# of its own: a server that is still shutting down cannot take a new session.
start() {
    tm kill-server 2>/dev/null || true
    runs=$((runs + 1))
    socket=korvane_e2e_dtaconv_$$_$runs
    tm new-session -d -s e2e -x 80 -y 25 -c "$work" \
        "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=screen $1; echo \"EXIT=\$?\"; sleep 60"
    tm set-option -s escape-time 0
}

# Waits until the screen shows the text (a fixed string).
wait_for() {
    local text=$1
    for _ in $(seq 1 100); do
        if tm capture-pane -p -t e2e | grep -qF -- "$text"; then return 0; fi
        sleep 0.1
    done
    fail "the screen never showed: $text"
}

keys() { tm send-keys -t e2e "$@"; }

# --- dtaconv converts the big-endian file ----------------------------------
cp "$fixture" "$work/KORVANE2.DTA"
start "$DTACONV_BIN"
wait_for "Die Daten des Spieles werden geladen!"
wait_for "Bitte eine Taste drücken :"
keys Space
wait_for "Dieses Programm konvertiert die DTA-Dateien"
wait_for "der Korvaneversion 2.4 für den Rechner,"
wait_for "auf dem es jeweils lauffähig ist."
wait_for "In welchem Jahr (Spielrunde) befindet sich das Spiel :"
keys 5 Enter

# The expected file: on a machine that keeps the low byte first every word
# has its bytes exchanged, the 99 name bytes at 30..128 stay.
if [[ $(printf '\001\000' | od -An -tu2 | tr -d ' ') == 1 ]]; then
    {
        dd if="$fixture" bs=30 count=1 conv=swab
        dd if="$fixture" iflag=skip_bytes,count_bytes skip=30 count=99 bs=99
        dd if="$fixture" iflag=skip_bytes,count_bytes skip=129 count=11010 bs=11010 conv=swab
    } 2>/dev/null >"$work/expected.dta"
    wait_for "Die Daten des Spieles werden gespeichert!"
    wait_for "Bitte eine Taste drücken :"
    if tm capture-pane -p -t e2e | grep -qF "KORVANE2.DTA - "; then fail "the save reported a problem"; fi
    keys Space
    wait_for "EXIT=0"
    cmp "$work/KORVANE2.DTA" "$work/expected.dta" || fail "the converted file is not this machine's file"
    [[ ! -e "$work/KORVANE2.DTA.tmp" ]] || fail "a temporary file was left behind"

    start "$DTACONV_BIN"
    wait_for "Bitte eine Taste drücken :"
    keys Space
    wait_for "In welchem Jahr (Spielrunde) befindet sich das Spiel :"
    keys 5 Enter
fi
wait_for "Die DTA-Datei hat bereits das richtige Format für diesen Rechner!"
keys Space
wait_for "EXIT=0"

# A wrong year writes nothing.
cp "$work/KORVANE2.DTA" "$work/before.dta"
start "$DTACONV_BIN"
wait_for "Bitte eine Taste drücken :"
keys Space
wait_for "In welchem Jahr (Spielrunde) befindet sich das Spiel :"
keys 8 Enter
wait_for "Falsche Jahreszahl!"
keys Space
wait_for "EXIT=0"
cmp "$work/KORVANE2.DTA" "$work/before.dta" || fail "a wrong year changed the file"

# No file: the load screen with its message, then exit status 1.
rm "$work/KORVANE2.DTA"
start "$DTACONV_BIN"
wait_for "KORVANE2.DTA - Fehler beim Öffnen der Datei!"
keys Space
wait_for "EXIT=1"

# --- korvane's L choice without a save file ---------------------------------
start "$KORVANE_BIN"
wait_for "Bitte Taste W drücken."
keys w
wait_for "Wollen Sie ein altes Spiel laden, oder ein neues Spiel beginnen (L/N)?"
keys l
wait_for "Die Daten des alten Spieles werden geladen!"
wait_for "KORVANE2.DTA - Fehler beim Öffnen der Datei!"
wait_for "Bitte eine Taste drücken :"
keys Space
wait_for " Wollen Sie es noch einmal versuchen : 1"
wait_for " Oder ein neues Spiel beginnen       : 0"
# Retrying loads again and fails the same way.
keys 1
wait_for "KORVANE2.DTA - Fehler beim Öffnen der Datei!"
keys Space
wait_for " Wollen Sie es noch einmal versuchen : 1"

echo "PASS"
