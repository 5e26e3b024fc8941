#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# prnconv against the classic way of turning a printer file into a PDF, on
# the printout of a long play-by-mail game made by the game's own year loop:
#
#   tests/bench/prnconv_bench.sh [BUILD_DIR] [YEARS] [RUNS]
#
# (defaults: build, 1000 years, 5 runs). Each run times, in turn, prnconv to
# PDF, `enscript -X ibmpc -B -o - FILE | ps2pdf - OUT`, prnconv --text and
# prnconv to PDF once more, so that the pairs alternate and a machine that
# speeds up or slows down during the runs touches both sides alike. Prints
# the median wall time of each, the ratio baseline / prnconv of every pair
# and its median, and prnconv's largest peak memory (/usr/bin/time -v).
set -euo pipefail

BUILD=$(realpath "${1:-build}")
YEARS=${2:-1000}
RUNS=${3:-5}
PRNCONV="$BUILD/prnconv"
GENERATOR="$BUILD/tests/play_by_mail_printout"
# The baseline's tools and GNU time, installed where missing as every other
# package of the project is.
"$(dirname "${BASH_SOURCE[0]}")/../../run.sh" deps enscript ghostscript time
for tool in "$PRNCONV" "$GENERATOR" /usr/bin/time enscript ps2pdf; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/prnconv-bench.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
"$GENERATOR" "$YEARS" >"$WORK/KORVANE.PRN"
echo "input: $YEARS play-by-mail years, $(stat -c %s "$WORK/KORVANE.PRN") bytes," \
    "$(tr -cd '\f' <"$WORK/KORVANE.PRN" | wc -c) form feeds"

# timed NAME COMMAND...: runs the command under /usr/bin/time -v and appends
# "seconds kilobytes" to $WORK/NAME.
timed() {
    local name="$1"
    shift
    /usr/bin/time -v -o "$WORK/time.txt" "$@" >/dev/null
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + t[i] }
                /Maximum resident set size/ { kb = $2 }
                END { print s, kb }' "$WORK/time.txt" >>"$WORK/$name"
}

baseline() { enscript -q -X ibmpc -B -o - "$WORK/KORVANE.PRN" | ps2pdf - "$WORK/baseline.pdf"; }
export -f baseline
export WORK

# One run of each untimed first: fonts and caches warm for both sides.
"$PRNCONV" -o "$WORK/prnconv.pdf" "$WORK/KORVANE.PRN"
bash -c baseline
for _ in $(seq "$RUNS"); do
    timed pdf "$PRNCONV" -o "$WORK/prnconv.pdf" "$WORK/KORVANE.PRN"
    timed baseline bash -c baseline
    timed text "$PRNCONV" --text -o "$WORK/prnconv.txt" "$WORK/KORVANE.PRN"
    timed pdf2 "$PRNCONV" -o "$WORK/prnconv.pdf" "$WORK/KORVANE.PRN"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
column_of() { awk -v c="$2" '{ print $c }' "$WORK/$1"; }

echo "prnconv PDF:      median $(column_of pdf 1 | median) s, $(stat -c %s "$WORK/prnconv.pdf") bytes," \
    "$(pdfinfo "$WORK/prnconv.pdf" 2>/dev/null | sed -n 's/^Pages: *//p') pages"
echo "enscript|ps2pdf:  median $(column_of baseline 1 | median) s, $(stat -c %s "$WORK/baseline.pdf") bytes," \
    "$(pdfinfo "$WORK/baseline.pdf" 2>/dev/null | sed -n 's/^Pages: *//p') pages"
echo "prnconv --text:   median $(column_of text 1 | median) s"
# Each baseline run against the mean of the PDF runs just before and after it.
paste "$WORK/pdf" "$WORK/baseline" "$WORK/pdf2" |
    awk '{ printf "%.2f\n", $3 / (($1 + $5) / 2) }' >"$WORK/ratios"
echo "baseline / prnconv PDF per pair: $(tr '\n' ' ' <"$WORK/ratios")(median $(median <"$WORK/ratios"))"
paste "$WORK/text" "$WORK/baseline" | awk '{ printf "%.1f\n", $3 / $1 }' >"$WORK/text_ratios"
echo "baseline / prnconv --text per pair: median $(median <"$WORK/text_ratios")"
echo "prnconv peak memory: PDF $(cat "$WORK/pdf" "$WORK/pdf2" | awk '$2 > m { m = $2 } END { print m }') kB," \
    "text $(awk '$2 > m { m = $2 } END { print m }' "$WORK/text") kB;" \
    "enscript|ps2pdf: $(awk '$2 > m { m = $2 } END { print m }' "$WORK/baseline") kB (largest single process)"
