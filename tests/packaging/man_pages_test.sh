#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The man pages, English and German, render with man -l and with groff
# itself without a single warning (all warnings on), and each shows its
# sections.
set -euo pipefail

: "${BUILD_DIR:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for page in man/korvane.6 man/dtaconv.6 man/prnconv.6 man/de/korvane.6 man/de/dtaconv.6 man/de/prnconv.6; do
    file="$BUILD_DIR/$page"
    [ -f "$file" ] || { echo "FAIL: $page was not made" >&2; status=1; continue; }
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l "$file" >"$work/text" 2>"$work/warnings" ||
        { echo "FAIL: man could not render $page" >&2; status=1; }
    groff -man -ww -z -K utf8 "$file" 2>>"$work/warnings" ||
        { echo "FAIL: groff could not format $page" >&2; status=1; }
    if [ -s "$work/warnings" ]; then
        echo "FAIL: $page renders with warnings:" >&2
        cat "$work/warnings" >&2
        status=1
    fi
    # The game and dtaconv need a terminal; prnconv is a command-line tool
    # and reads the environment instead.
    case "$page" in
        man/de/prnconv.6) sections=(BEZEICHNUNG ÜBERSICHT BESCHREIBUNG OPTIONEN PLAY-BY-MAIL UMGEBUNG DATEIEN EXIT-STATUS) ;;
        man/prnconv.6) sections=(NAME SYNOPSIS DESCRIPTION OPTIONS "PLAY BY MAIL" ENVIRONMENT FILES "EXIT STATUS") ;;
        man/de/*) sections=(BEZEICHNUNG ÜBERSICHT BESCHREIBUNG OPTIONEN TERMINAL PLAY-BY-MAIL DATEIEN EXIT-STATUS) ;;
        *) sections=(NAME SYNOPSIS DESCRIPTION OPTIONS TERMINAL "PLAY BY MAIL" FILES "EXIT STATUS") ;;
    esac
    for section in "${sections[@]}"; do
        grep -qx "$section" "$work/text" || { echo "FAIL: $page has no section $section" >&2; status=1; }
    done
done
# prnconv's pages name exactly the options that the program itself lists
# in its --help, the short ones and the long ones.
options_of_help() {
    "$BUILD_DIR/prnconv" --help | grep -oE -- '^ +(-[a-zA-Z], +)?--[a-z][a-z-]*' | grep -oE -- '-[a-zA-Z]\b|--[a-z][a-z-]*' | LC_ALL=C sort -u
}
options_of_page() {  # PAGE SECTION
    LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$BUILD_DIR/$1" 2>/dev/null | sed -n "/^$2\$/,/^[^ ]/p" |
        grep -E '^ {7}-' | grep -oE -- '(^| )-[a-zA-Z]\b|--[a-z][a-z-]*' | tr -d ' ' | LC_ALL=C sort -u
}
if [ -x "$BUILD_DIR/prnconv" ]; then
    options_of_help >"$work/help"
    [ -s "$work/help" ] || { echo "FAIL: prnconv --help lists no options" >&2; status=1; }
    for entry in "man/prnconv.6 OPTIONS" "man/de/prnconv.6 OPTIONEN"; do
        set -- $entry
        options_of_page "$1" "$2" >"$work/page"
        if ! diff -u "$work/help" "$work/page" >"$work/diff"; then
            echo "FAIL: $1 does not document the options of prnconv --help (- help, + page):" >&2
            cat "$work/diff" >&2
            status=1
        fi
    done
fi
[ "$status" = 0 ] && echo PASS
exit "$status"
