#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The 1000 v 1000 battle drawn in a real terminal (tmux, 80 x 25, UTF-8):
# prints the benchmark's wall and processor time and the processor time of
# the tmux server that received the drawing in the same time.
#
#   tests/bench/terminal_battle.sh [path/to/korvane_bench]
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BENCH=$(realpath "${1:-$HERE/../../build/tests/korvane_bench}")
E2E_TIMEOUT=60
# shellcheck source=../e2e/lib.sh
source "$HERE/../e2e/lib.sh"

# Processor time of a process in seconds (user + system).
cpu_seconds() {
    awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat"
}

e2e_start "$E2E_TMP" "'$BENCH' --terminal-battle 2>'$E2E_TMP/result'"
server=$(e2e_tmux display -p -t "$E2E_TARGET" '#{pid}')
server_start=$(cpu_seconds "$server")
# The key for the result screen, typed ahead: the battle reads no key before it.
sleep 1
e2e_keys Space
waited=0
while [ ! -s "$E2E_TMP/status" ]; do
    sleep 0.2
    waited=$((waited + 1))
    [ "$waited" -lt 300 ] || e2e_fail "the battle did not end within a minute"
done
server_end=$(cpu_seconds "$server")
[ "$(cat "$E2E_TMP/status")" = 0 ] || e2e_fail "the benchmark ended with status $(cat "$E2E_TMP/status")"
cat "$E2E_TMP/result"
awk -v a="$server_start" -v b="$server_end" 'BEGIN { printf "tmux server: processor %.3f s during the run\n", b - a }'
