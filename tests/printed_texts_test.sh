#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every printed text that prnconv reads stands once, in src/core/printed_texts.h:
# the game prints from there and prnconv parses by it. A copy of one in the
# sources, the tools, the scripts of the build and of the packages fails
# here, as a quoted literal ("..." or '...') and, for a text of 20 characters
# or more, anywhere in a line (a longer literal, a printf format). The tests
# keep the printed bytes in their fixtures and golden files, and build the
# rest from the definitions.
set -euo pipefail
cd "${KORVANE_SOURCE_DIR:?}"
source tests/printed_texts.sh
home=src/core/printed_texts.h

places=()
for place in src tools .ci debian packaging cmake CMakeLists.txt run.sh; do
    [ -e "$place" ] && places+=("$place")
done

names=$(printed_text_names)
[ -n "$names" ] || { echo "$home: no printed text found" >&2; exit 1; }
status=0
for name in $names; do
    text=$(printed_text "$name")
    case "$text" in
        *\\* | *\"* | *\'*)
            echo "$home: $name holds an escape or a quote; its text would not be read as printed" >&2
            status=1
            continue
            ;;
    esac
    patterns=(-e "\"$text\"" -e "'$text'")
    [ ${#text} -ge 20 ] && patterns+=(-e "$text")
    # The search must find the definition itself, or it finds nothing anywhere.
    grep -qF "${patterns[@]}" "$home" || { echo "$home: the search does not find $name" >&2; status=1; }
    while IFS= read -r hit; do
        echo "$hit: a copy of $name (\"$text\"); print and parse it from $home" >&2
        status=1
    done < <(grep -rnIF "${patterns[@]}" "${places[@]}" | grep -v "^$home:" || true)
done
exit $status
