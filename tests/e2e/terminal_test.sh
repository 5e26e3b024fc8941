# SPDX-License-Identifier: GPL-3.0-or-later
# The terminal layer in a real terminal, through the probe program: what is
# drawn, which codes the keys give, the cursor, the small-window notice,
# Ctrl-Z, and the terminal given back after every way of ending.
source "$(dirname "$0")/lib.sh"

PROBE=${PROBE_BIN:?PROBE_BIN must name the terminal_probe program}
WORK="$E2E_TMP/work"
mkdir -p "$WORK"

# Conditions waited for: the process runs (is not stopped); the key k has
# come through N times; the process has ended (or is a zombie).
running() { [ "$(e2e_process_state "$1")" != T ]; }
keys_shown() {
    local screen
    screen=$(e2e_screen)
    [ "$(grep -c "^k Code 107$" <<<"$screen")" -ge "$1" ]
}
ended() { ! kill -0 "$1" 2>/dev/null || [ "$(e2e_process_state "$1")" = Z ]; }

start_probe() {
    e2e_start "$WORK" "'$PROBE'"
    e2e_wait_for "Taste drücken (q beendet):"
}

# The probe typed into an interactive shell with job control; sets pid.
start_probe_in_shell() {
    e2e_start_shell "$WORK"
    e2e_shell "'$PROBE'"
    e2e_wait_for "Taste drücken (q beendet):"
    pid=$(e2e_pid)
}

# The probe back in the foreground: it shows its screen and takes a key at
# once, then ends normally and leaves the shell's terminal as it was.
end_probe_in_shell() {
    e2e_wait_for " Block: ███"
    e2e_type "k"
    e2e_wait_for "k Code 107"
    e2e_type "q"
    e2e_wait_gone " Block: ███"
    e2e_shell_note_end
    e2e_expect_status 0 "$1"
    e2e_expect_restored
}

e2e_case "screen, keys and cursor"
start_probe
e2e_shows " Prüfbild: Größe über Äpfel, Öl und Übermaß" || e2e_fail "umlauts not drawn"
e2e_shows " Block: ███" || e2e_fail "block glyph 219 not drawn as U+2588"
e2e_expect_cursor 0 "cursor visible although the program hid it"
[ "$(e2e_alternate_on)" = 1 ] || e2e_fail "the program does not use the alternate screen"
e2e_type "ä"
e2e_wait_for "ä Code 132"
e2e_type "ß"
e2e_wait_for "ß Code 225"
e2e_keys Left
e2e_wait_for " Code 75 (Scan)"
# The 0 comes first, on the line before the scan code.
screen=$(e2e_screen)
grep -A1 -xF " Code 0" <<<"$screen" | grep -qxF " Code 75 (Scan)" || e2e_fail "Left is not 0 then 75"
for key in "F1 59" "F10 68" "Up 72" "Down 80" "Right 77" "Home 71" "End 79" "PPage 73" "NPage 81" "IC 82" "DC 83"; do
    e2e_keys "${key% *}"
    e2e_wait_for " Code ${key#* } (Scan)"
done
e2e_keys Enter
e2e_wait_for " Code 13"
e2e_keys BSpace
e2e_wait_for " Code 8"
# A character the code page lacks is dropped: the next key is the next line.
e2e_type "€"
e2e_type "k"
e2e_wait_for "k Code 107"
screen=$(e2e_screen)
[ "$(grep -B1 -xF "k Code 107" <<<"$screen" | sed -n 1p)" = " Code 8" ] || e2e_fail "the euro sign reached the game"
# Esc answers at once, not after a wait for a longer key sequence.
start=$(date +%s%N)
e2e_keys Escape
e2e_wait_for " Code 27"
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$elapsed_ms" -lt 500 ] || e2e_fail "Esc took ${elapsed_ms} ms to arrive"
# Alt with a letter (ESC and the letter) is Esc, then the letter.
e2e_keys M-j
e2e_wait_for "j Code 106"
screen=$(e2e_screen)
[ "$(grep -B1 -xF "j Code 106" <<<"$screen" | sed -n 1p)" = " Code 27" ] || e2e_fail "Alt+j is not 27 then 106"
# Waiting for a key uses no processor time.
pid=$(e2e_pid)
before=$(e2e_cpu_ticks "$pid")
sleep 1
after=$(e2e_cpu_ticks "$pid")
[ $((after - before)) -le 2 ] || e2e_fail "the key wait used $((after - before)) clock ticks in one second"
e2e_type "c"
e2e_expect_cursor 1 "cursor stays hidden after the program showed it"
e2e_type "h"
e2e_expect_cursor 0 "cursor stays visible after the program hid it"
e2e_type "p"
e2e_wait_for "Pausen fertig"
# All 256 glyphs of the code page, 32 to a row, each row between bars; code 0
# shows as a blank and code 255 as a no-break space.
e2e_type "g"
e2e_wait_for "|αß"
screen=$(e2e_screen)
glyphs=$(sed -n 1,8p <<<"$screen")
expected="| ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼|
| !\"#\$%&'()*+,-./0123456789:;<=>?|
|@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_|
|\`abcdefghijklmnopqrstuvwxyz{|}~⌂|
|ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ|
|áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐|
|└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀|
|αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"$'\xc2\xa0'"|"
[ "$glyphs" = "$expected" ] || e2e_fail "the code page is not drawn as expected:
$(diff <(echo "$expected") <(echo "$glyphs") || true)"
e2e_type "q"
e2e_expect_status 0 "normal end"
e2e_expect_restored

# A byte that begins no UTF-8 character (a Latin-1 umlaut, a Meta key, a
# lone continuation byte, a character cut short) is dropped, and the keys
# after it come through: the game never stops listening.
e2e_case "bytes that are no UTF-8 character"
start_probe
# Each sequence, then a letter: the letter arrives, typed at once or after
# the wait for the rest of a character has passed.
for pause in 0 0.3; do
    if [ "$pause" = 0 ]; then letters="k m n o r t f i"; else letters="u v w y b e j l"; fi
    read -r -a letter <<<"$letters"
    i=0
    for bytes in e4 ff 80 c3 "e2 82" "f0 9f 98" "e0 81 81" "e0 80 8d"; do
        # shellcheck disable=SC2086 # one argument per byte
        e2e_tmux send-keys -t "$E2E_TARGET" -H $bytes
        sleep "$pause"
        e2e_type "${letter[$i]}"
        e2e_wait_for "${letter[$i]} Code $(printf %d "'${letter[$i]}")"
        i=$((i + 1))
    done
done
# The rest of a character is waited for as long as it takes: a slow line
# may split it.
e2e_tmux send-keys -t "$E2E_TARGET" -H c3
sleep 0.3
e2e_tmux send-keys -t "$E2E_TARGET" -H a4
e2e_wait_for "ä Code 132"
e2e_tmux send-keys -t "$E2E_TARGET" -H e2
sleep 0.3
e2e_tmux send-keys -t "$E2E_TARGET" -H 94
sleep 0.3
e2e_tmux send-keys -t "$E2E_TARGET" -H 80
e2e_wait_for "─ Code 196"
# An A and an Enter written with more bytes than they need are no keys.
screen=$(e2e_screen)
grep -qE "^(A)? Code (65|13)$" <<<"$screen" && e2e_fail "a character in too many bytes was taken as a key"
e2e_type "ü"
e2e_wait_for "ü Code 129"
e2e_keys BSpace
e2e_wait_for " Code 8"
e2e_type "q"
e2e_expect_status 0 "after bytes that are no character"
e2e_expect_restored

e2e_case "small window"
start_probe
e2e_tmux resize-window -t "$E2E_TARGET" -x 60 -y 20
e2e_wait_for "$T_ENLARGE_WINDOW"
e2e_shows "$T_ENLARGE_WINDOW_SIZE" || e2e_fail "the notice is not shown in full"
e2e_shows "Prüfbild" && e2e_fail "the game screen is drawn into a window too small for it"
# Narrower than the notice: each line is cut at the edge, none wraps over the next.
e2e_tmux resize-window -t "$E2E_TARGET" -x 20 -y 10
e2e_wait_for "${T_ENLARGE_WINDOW_SIZE:0:20}"
screen=$(e2e_screen)
[ "$(sed -n 1p <<<"$screen")" = "${T_ENLARGE_WINDOW:0:20}" ] || e2e_fail "the notice's first line was overwritten: $(sed -n 1,2p <<<"$screen")"
e2e_tmux resize-window -t "$E2E_TARGET" -x 60 -y 20
# Keys typed while the game cannot be seen are dropped.
e2e_type "z"
e2e_tmux resize-window -t "$E2E_TARGET" -x 80 -y 24
sleep 0.2
e2e_shows "$T_ENLARGE_WINDOW" || e2e_fail "the notice left at 80 x 24"
e2e_tmux resize-window -t "$E2E_TARGET" -x 80 -y 25
e2e_wait_for " Block: ███"
e2e_wait_gone "${T_ENLARGE_WINDOW:0:17}"
e2e_shows "Code 122" && e2e_fail "a key typed into the small window reached the game"
e2e_type "k"
e2e_wait_for "k Code 107"
e2e_expect_cursor 0 "cursor shown after the window grew again"
e2e_type "q"
e2e_expect_status 0 "normal end after resizing"
e2e_expect_restored

# A size left in the environment by a shell's start-up files does not count:
# the window's real size does.
e2e_case "LINES and COLUMNS in the environment"
e2e_start "$WORK" "LINES=24 COLUMNS=70 '$PROBE'"
e2e_wait_for " Block: ███"
e2e_shows "${T_ENLARGE_WINDOW:0:17}" && e2e_fail "the size from the environment counted"
e2e_tmux resize-window -t "$E2E_TARGET" -x 100 -y 30
e2e_tmux resize-window -t "$E2E_TARGET" -x 80 -y 25
e2e_type "k"
e2e_wait_for "k Code 107"
e2e_shows "${T_ENLARGE_WINDOW:0:17}" && e2e_fail "the size from the environment counted after a resize"
e2e_type "q"
e2e_expect_status 0 "with LINES and COLUMNS set"
e2e_expect_restored

# Also after the window changed its size while the game was suspended.
for size in same 100x30; do
    # A terminal that reports no size is told it through LINES and COLUMNS.
e2e_case "LINES and COLUMNS on a terminal that reports no size"
e2e_start "$WORK" "stty rows 0 cols 0; LINES=25 COLUMNS=80 '$PROBE'"
e2e_wait_for " Block: ███"
e2e_type "k"
e2e_wait_for "k Code 107"
e2e_type "q"
e2e_expect_status 0 "with the size given in the environment"

e2e_case "Ctrl-Z suspends, fg brings the screen back (window size: $size)"
    start_probe_in_shell
    e2e_keys C-z
    e2e_wait_stopped "$pid" "Ctrl-Z did not stop the program"
    e2e_wait_for "Stopped"
    [ "$(e2e_alternate_on)" = 0 ] || e2e_fail "the suspended program keeps the terminal"
    e2e_expect_cursor 1 "cursor hidden while the program is suspended"
    [ "$size" = same ] || e2e_tmux resize-window -t "$E2E_TARGET" -x "${size%x*}" -y "${size#*x}"
    e2e_shell "fg"
    e2e_wait_for " Block: ███"
    [ "$(e2e_alternate_on)" = 1 ] || e2e_fail "the program did not take the terminal back"
    e2e_expect_cursor 0 "cursor visible after the program came back"
    end_probe_in_shell "normal end after suspending"
done

# Started by a shell script (or sh -c) the game is not the interactive
# shell's own child: Ctrl-Z stops the script's shell at once, and the game
# finds the terminal taken when it gives it back. After fg it is there again.
e2e_case "Ctrl-Z and fg with the game started by sh -c"
e2e_start_shell "$WORK"
e2e_shell "sh -c \"'$PROBE'; true\""
e2e_wait_for "Taste drücken (q beendet):"
probe=$(e2e_pid_in_terminal "$PROBE")
script_shell=$(ps -o ppid= -p "$probe" | tr -d ' ')
for round in 1 2 3 4; do
    e2e_keys C-z
    e2e_wait_stopped "$probe" "Ctrl-Z did not stop the program (round $round)"
    e2e_wait_stopped "$script_shell" "Ctrl-Z did not stop the script's shell (round $round)"
    sleep 0.3  # the interactive shell takes the terminal
    # The game could not give its modes back before it lost the terminal;
    # this shell has no modes of its own and needs Ctrl-J to end the line.
    e2e_type "fg"
    e2e_keys C-j
    e2e_within "$E2E_TIMEOUT" "the program stayed stopped after fg (round $round)" running "$probe"
    e2e_wait_for " Block: ███"
    e2e_type "k"
    e2e_within "$E2E_TIMEOUT" "no key came through after fg (round $round)" keys_shown "$round"
done
end_probe_in_shell "normal end after suspending under sh -c"

# Stopped from outside while the shell takes the terminal and sets its own
# modes: continued, the game takes its modes back (a key acts at once, without
# Enter and without an echo) and repaints over what the shell wrote.
e2e_case "SIGSTOP, the shell's own modes, then fg"
start_probe_in_shell
kill -STOP "$pid"
e2e_wait_stopped "$pid" "SIGSTOP did not stop the program"
e2e_wait_for "Stopped"
# This shell does not set modes of its own; the game's modes want Ctrl-J.
e2e_type "stty sane"
e2e_keys C-j
e2e_shell "echo Muell auf dem Schirm"
e2e_wait_for "Muell auf dem Schirm"
e2e_shell "fg"
e2e_wait_gone "Muell auf dem Schirm"
end_probe_in_shell "normal end after a stop from outside"

# Started as a background job the program stops at the terminal, as any
# full-screen program does; an ending signal ends it all the same, and it
# leaves the shell's terminal as it was.
e2e_case "SIGTERM to a game stopped as a background job"
e2e_start_shell "$WORK"
e2e_shell "'$PROBE' &"
pid=$(e2e_pid)
e2e_wait_stopped "$pid" "the background job was not stopped at the terminal"
kill -TERM "$pid"
kill -CONT "$pid"
e2e_within "$E2E_TIMEOUT" "SIGTERM did not end the stopped background job" ended "$pid"
e2e_shell "wait \$!; echo \$? >'$E2E_TMP/status.new'; stty -a >'$E2E_TMP/stty.after'; mv '$E2E_TMP/status.new' '$E2E_TMP/status'"
e2e_expect_status 143 "SIGTERM to the background job"
e2e_expect_restored

# Also the signals nothing in the game sends itself (user signals, timers,
# a processor time limit) end it with the terminal given back.
for signal in TERM:143 HUP:129 USR1:138 ALRM:142 XCPU:152 IO:157 RTMIN:162 RTMAX:192; do
    e2e_case "SIG${signal%:*} while waiting for a key"
    start_probe
    kill -"${signal%:*}" "$(e2e_pid)"
    e2e_expect_status "${signal#*:}" "SIG${signal%:*}"
    e2e_expect_restored
done

# A signal that comes just after a key, while the program draws its answer
# and goes back to the key wait, ends it at once, not at the next key.
e2e_case "SIGTERM just after a key"
e2e_start_shell "$WORK"
for try in $(seq 1 80); do
    e2e_shell "clear; '$PROBE'; echo \"Ende \$?\""
    # The screen of the try before is cleared first.
    e2e_wait_gone "Ende 143"
    e2e_wait_for "Taste drücken (q beendet):"
    pid=$(e2e_pid_in_terminal "$PROBE")
    # The whole code page: a long drawing before the next key wait.
    e2e_type "g"
    kill -TERM "$pid"
    e2e_within "$E2E_TIMEOUT" "SIGTERM after a key waited for the next key (try $try)" e2e_shows "Ende 143"
done

e2e_case "SIGTERM during the battle pauses"
start_probe
pid=$(e2e_pid)
e2e_type "p"
sleep 0.3
kill -TERM "$pid"
e2e_expect_status 143 "SIGTERM in a pause"
e2e_expect_restored
e2e_shows "Pausen fertig" && e2e_fail "the pauses went on after SIGTERM"

for key in C-c:130 'C-\:131'; do
    e2e_case "$key"
    start_probe
    e2e_keys "${key%:*}"
    e2e_expect_status "${key#*:}" "$key"
    e2e_expect_restored
done

e2e_case "an error nothing catches"
start_probe
e2e_type "x"
e2e_expect_status 70 "uncaught error"
e2e_expect_restored
e2e_wait_for "Programmfehler: Probe: absichtlicher Fehler"

e2e_case "abort"
start_probe
e2e_type "a"
e2e_expect_status 134 "abort"
e2e_expect_restored

e2e_case "a real segmentation fault"
start_probe
e2e_type "s"
e2e_expect_status 139 "segmentation fault"
e2e_expect_restored

# Sent from outside, a crash signal ends the program too, with the terminal
# given back, instead of letting it go on with a hidden cursor.
for signal in SEGV:139 ABRT:134 TRAP:133 SYS:159; do
    e2e_case "SIG${signal%:*} sent from outside"
    start_probe
    kill -"${signal%:*}" "$(e2e_pid)"
    e2e_expect_status "${signal#*:}" "SIG${signal%:*} sent"
    e2e_expect_restored
done

e2e_case "SIGPIPE and SIGXFSZ sent from outside"
start_probe
pid=$(e2e_pid)
kill -PIPE "$pid"
kill -XFSZ "$pid"
e2e_type "k"
e2e_wait_for "k Code 107"
e2e_type "q"
e2e_expect_status 0 "after SIGPIPE and SIGXFSZ"
e2e_expect_restored

# A printer that breaks or blocks costs printout, never the game.
e2e_case "a printer pipe whose reader goes away"
rm -f "$WORK/KORVANE.PRN"
mkfifo "$WORK/KORVANE.PRN"
(head -c 1000 "$WORK/KORVANE.PRN" >/dev/null) &
reader=$!
start_probe
e2e_type "d"
e2e_wait_for " Gedruckt"
wait "$reader" || true
e2e_type "d"
e2e_type "k"
e2e_wait_for "k Code 107"
[ "$(e2e_screen | grep -c " Gedruckt Code 100")" = 2 ] || e2e_fail "the second printout did not come back"
e2e_type "q"
e2e_expect_status 0 "after a broken printer"
e2e_expect_restored

e2e_case "a printer that blocks, then Ctrl-C"
sleep 60 <>"$WORK/KORVANE.PRN" &
holder=$!
start_probe
e2e_type "d"
sleep 0.5
e2e_shows " Gedruckt" && e2e_fail "the blocked printer took all the bytes"
start=$(date +%s%N)
e2e_keys C-c
e2e_expect_status 130 "Ctrl-C while the printer blocks"
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$elapsed_ms" -lt 1500 ] || e2e_fail "Ctrl-C took ${elapsed_ms} ms to end the program"
e2e_expect_restored
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
rm -f "$WORK/KORVANE.PRN"

e2e_case "a file size limit reached by the printout"
e2e_start "$WORK" "ulimit -f 8; '$PROBE'"
e2e_wait_for "Taste drücken (q beendet):"
e2e_type "d"
e2e_wait_for " Gedruckt"
e2e_type "q"
e2e_expect_status 0 "after the file size limit"
e2e_expect_restored
[ "$(stat -c %s "$WORK/KORVANE.PRN")" -le 8192 ] || e2e_fail "the printout grew past the limit"
rm -f "$WORK/KORVANE.PRN"

# Ctrl-S is a key, not flow control that would freeze the screen.
e2e_case "Ctrl-S does not freeze the output"
start_probe
e2e_keys C-s
e2e_wait_for " Code 19"
e2e_type "k"
e2e_wait_for "k Code 107"
e2e_type "q"
e2e_expect_status 0 "after Ctrl-S"
e2e_expect_restored

# Without a keyboard or with a terminal type it cannot drive, the program
# does not take the terminal over: one line on the error output, status 1.
e2e_case "no keyboard"
e2e_start "$WORK" "'$PROBE' </dev/null 2>'$E2E_TMP/stderr'"
e2e_expect_status 1 "no keyboard"
e2e_expect_restored
grep -q ": die Eingabe ist kein Terminal.$" "$E2E_TMP/stderr" || e2e_fail "no keyboard, but: $(cat "$E2E_TMP/stderr")"

e2e_case "unknown terminal type"
e2e_start "$WORK" "TERM=no-such-terminal '$PROBE' 2>'$E2E_TMP/stderr'"
e2e_expect_status 1 "unknown terminal"
e2e_expect_restored
grep -q ": die Terminalart TERM=no-such-terminal ist unbekannt.$" "$E2E_TMP/stderr" ||
    e2e_fail "unknown terminal, but: $(cat "$E2E_TMP/stderr")"

e2e_case "no UTF-8 locale"
e2e_start "$WORK" "LANG=C LC_ALL=C '$PROBE'"
e2e_wait_for " Pruefbild: Groesse ueber Aepfel, Oel und Uebermass"
e2e_shows " Block: ###" || e2e_fail "the block glyph is not spelt # without UTF-8"
# A key the locale cannot decode (an umlaut typed as UTF-8) is dropped, and
# the keys after it still arrive.
e2e_type "ä"
e2e_type "k"
e2e_wait_for " Code 107"
e2e_shows " Code 132" && e2e_fail "an undecodable key arrived as a character"
e2e_type "q"
e2e_expect_status 0 "normal end without UTF-8"
e2e_expect_restored

e2e_case "the terminal goes away"
start_probe
pid=$(e2e_pid)
e2e_tmux kill-server
gone() { ! kill -0 "$1" 2>/dev/null; }
e2e_within 5 "the program outlived its terminal" gone "$pid"

echo "PASS"
