#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The 1000 v 1000 battle drawn in a real terminal (tmux, 80 x 25, UTF-8),
# measured against a baseline in the same run.
#
#   tests/bench/terminal_battle.sh [path/to/korvane_bench] [PAIRS]
#
# Each of PAIRS pairs (at least 5, 5 unless told) runs the battle and then
# the baseline, each in a terminal of its own: the baseline makes as many
# steps as the battle did, with the same pause and one write of the
# battle's mean bytes per step each, and no curses at all. A step's
# processor time is mostly the kernel's (the sleep, the write, the wake-up),
# and it moves with the machine's load from one minute to the next; the
# ratio of the two programs run side by side moves much less. Printed: each
# pair, then the median and range of the ratios, the battle's write calls
# per step (its own count in /proc/self/io) and the goal.
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BENCH=$(realpath "${1:-$HERE/../../build/tests/korvane_bench}")
PAIRS=${2:-5}
[ "$PAIRS" -ge 5 ] 2>/dev/null || { echo "at least 5 pairs, not '$PAIRS'" >&2; exit 2; }
# The goal for the battle: processor time against the baseline's, and writes per step.
GOAL_RATIO=1.3
GOAL_WRITES=1.1
E2E_TIMEOUT=60
# shellcheck source=../e2e/lib.sh
source "$HERE/../e2e/lib.sh"

# Processor time of a process in seconds (user + system).
cpu_seconds() {
    awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat"
}

# run COMMAND [KEY]: runs COMMAND in a new terminal, its standard error to
# $E2E_TMP/result, typing KEY ahead once it has started; leaves the tmux
# server's processor time of the run in $server_cpu.
run() {
    e2e_start "$E2E_TMP" "$1 2>'$E2E_TMP/result'"
    local server start waited=0
    server=$(e2e_tmux display -p -t "$E2E_TARGET" '#{pid}')
    start=$(cpu_seconds "$server")
    if [ -n "${2:-}" ]; then
        # The battle reads no key before its result screen.
        sleep 1
        e2e_keys "$2"
    fi
    while [ ! -s "$E2E_TMP/status" ]; do
        sleep 0.2
        waited=$((waited + 1))
        [ "$waited" -lt 300 ] || e2e_fail "the run did not end within a minute: $1"
    done
    server_cpu=$(awk -v a="$start" -v b="$(cpu_seconds "$server")" 'BEGIN { printf "%.3f", b - a }')
    [ "$(cat "$E2E_TMP/status")" = 0 ] || e2e_fail "'$1' ended with status $(cat "$E2E_TMP/status"): $(cat "$E2E_TMP/result")"
}

# field TEXT WORD: the value after WORD in TEXT ("processor 0.123 s" -> 0.123).
field() { awk -v w="$2" '{ for (i = 1; i < NF; i++) if ($i == w) { print $(i + 1); exit } }' <<<"$1"; }

ratios=()
writes=()
printf '%-5s %12s %14s %7s %15s %14s %15s\n' pair "battle cpu s" "baseline cpu s" ratio "writes per step" "bytes per step" "tmux cpu s b/B"
for pair in $(seq 1 "$PAIRS"); do
    run "'$BENCH' --terminal-battle" Space
    battle=$(cat "$E2E_TMP/result")
    battle_server=$server_cpu
    battle_cpu=$(field "$battle" processor)
    steps=$(field "$battle" steps)
    calls=$(field "$battle" writes)
    bytes=$(field "$battle" bytes)
    [ "$calls" != unknown ] || e2e_fail "the kernel keeps no write counts (/proc/self/io)"
    per_step=$(awk -v c="$calls" -v s="$steps" 'BEGIN { printf "%.2f", c / s }')
    step_bytes=$(awk -v b="$bytes" -v s="$steps" 'BEGIN { n = int(b / s + 0.5); print (n < 1 ? 1 : n) }')

    run "'$BENCH' --terminal-baseline $steps $step_bytes"
    base_cpu=$(field "$(cat "$E2E_TMP/result")" processor)
    ratio=$(awk -v a="$battle_cpu" -v b="$base_cpu" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    ratios+=("$ratio")
    writes+=("$per_step")
    printf '%-5s %12s %14s %7s %15s %14s %15s\n' "$pair" "$battle_cpu" "$base_cpu" "$ratio" "$per_step" \
        "$(awk -v b="$bytes" -v s="$steps" 'BEGIN { printf "%.1f", b / s }')" "$battle_server/$server_cpu"
done

# median LIST...: the middle value (the mean of the two middle ones for an even count).
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
ratio_median=$(median "${ratios[@]}")
writes_median=$(median "${writes[@]}")
range=$(printf '%s\n' "${ratios[@]}" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo " to " hi }')
echo "battle against baseline, median of $PAIRS pairs: processor time ${ratio_median} x (${range}), ${writes_median} writes per step"
verdict=$(awk -v r="$ratio_median" -v w="$writes_median" -v gr="$GOAL_RATIO" -v gw="$GOAL_WRITES" \
    'BEGIN { print ((r <= gr && w <= gw) ? "met" : "missed") }')
echo "goal (at most ${GOAL_RATIO} x the baseline, at most ${GOAL_WRITES} writes per step): $verdict"
