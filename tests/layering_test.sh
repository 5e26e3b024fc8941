#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The rooms of src/ form a stack: a file may include its own room and the
# rooms below it, never a room above. docs/architecture.md draws the stack.
set -euo pipefail
src=${KORVANE_SOURCE_DIR:?}/src

# Each room and the rooms its files may include besides their own.
declare -A allowed=(
    [core]=""
    [platform]="core"
    [reports]="core"
    [turn]="core reports"
    [events]="core reports turn"
    [admin]="core reports"
    [year]="core reports turn events admin"
    [program]="core reports turn events admin year platform web"
    [web]="core"
    [convert]="core admin platform"
    [prnconv]="core admin platform"
)

status=0
for room_dir in "$src"/*/; do
    room=$(basename "$room_dir")
    if [[ -z "${allowed[$room]+set}" ]]; then
        echo "unknown room src/$room: add it to the stack" >&2
        status=1
        continue
    fi
    while IFS=: read -r file line; do
        included=$(sed -E 's/^#include "([^/"]+)\/.*/\1/' <<<"$line")
        [[ "$included" == "$room" ]] && continue
        ok=0
        for lower in ${allowed[$room]}; do [[ "$included" == "$lower" ]] && ok=1; done
        # The converter shares the save file of the administration, nothing else of it.
        if [[ ( "$room" == convert || "$room" == prnconv ) && "$included" == admin && ! "$line" =~ \"admin/save_ ]]; then ok=0; fi
        if [[ $ok -eq 0 ]]; then
            echo "${file#"$src"/}: $room may not include ${line#\#include }" >&2
            status=1
        fi
    done < <(grep -rHE '^#include "[^/"]+/' "$room_dir" || true)
done
# core/ is the same on every platform, the console kit included: it
# includes the C++ standard library only, no header of the operating
# system, of curses or of the browser (those end in .h or lie in a folder).
while IFS=: read -r file line; do
    echo "${file#"$src"/}: core may include only the C++ standard library, not ${line#\#include }" >&2
    status=1
done < <(grep -rHE '^#include <([^>]*[./][^>]*)>' "$src/core" || true)

# Every console of a platform is built on the console kit: it derives from
# DeviceConsole (core/device_console.h), which keeps the display contract,
# never from Console itself.
while IFS=: read -r file _ line; do
    echo "${file#"$src"/}: a console outside core derives from DeviceConsole, not: ${line}" >&2
    status=1
done < <(grep -rnE 'public +Console\b' "$src" --include='*.h' --include='*.cpp' | grep -v "^$src/core/" || true)

exit $status
