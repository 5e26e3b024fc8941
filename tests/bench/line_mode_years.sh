#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the line mode costs a headless year: korvane_bench's whole years
# under callgrind twice, side by side, once as the screen's console (which
# only keeps the screen model) and once writing what the line mode writes at
# every key wait and pause (--lines); prints both instruction counts per year
# and their ratio against the goal.
#
#   tests/bench/line_mode_years.sh [path/to/korvane_bench] [YEARS]
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BENCH=$(realpath "${1:-$HERE/../../build/tests/korvane_bench}")
YEARS=${2:-20}
GOAL_RATIO=1.2
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

valgrind --tool=callgrind "$BENCH" "$YEARS" >screen.txt 2>screen.err &
screen=$!
valgrind --tool=callgrind "$BENCH" "$YEARS" --lines >lines.txt 2>lines.err
wait "$screen"

per_year() { sed -n 's/.*under callgrind: \([0-9.]*\) million instructions per year.*/\1/p' "$1"; }
screen_cost=$(per_year screen.txt)
lines_cost=$(per_year lines.txt)
[ -n "$screen_cost" ] && [ -n "$lines_cost" ] || { echo "no instruction counts in the benchmark's output" >&2; exit 1; }
ratio=$(awk -v a="$lines_cost" -v b="$screen_cost" 'BEGIN { printf "%.3f", a / b }')
echo "$YEARS years: screen ${screen_cost} M instructions per year, line mode ${lines_cost} M, ratio $ratio (goal at most $GOAL_RATIO)"
awk -v r="$ratio" -v g="$GOAL_RATIO" 'BEGIN { exit !(r <= g) }'
