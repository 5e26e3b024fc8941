#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The save file across byte orders: the game's own save routine, built for a
# big-endian machine (s390x) and run under emulation, writes a known state;
# the converter built here turns it into this machine's file, byte for byte.
# Needs g++-s390x-linux-gnu and qemu-user-static; without them the test is
# skipped (exit 77) with a notice.
set -euo pipefail

: "${KORVANE_SOURCE_DIR:?}" "${ENDIAN_CHECK:?}"
CXX_S390X=${CXX_S390X:-s390x-linux-gnu-g++}
QEMU_S390X=${QEMU_S390X:-qemu-s390x-static}
for tool in "$CXX_S390X" "$QEMU_S390X"; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (apt-get install g++-s390x-linux-gnu qemu-user-static)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

src=$KORVANE_SOURCE_DIR/src
tests=$KORVANE_SOURCE_DIR/tests
"$CXX_S390X" -std=c++20 -O1 -Wall -Wextra -Werror -static -I "$src" -I "$tests" \
    "$src"/core/*.cpp "$src"/admin/save_*.cpp \
    "$tests"/support/known_state.cpp "$tests"/endian/stdio_files.cpp "$tests"/endian/write_save.cpp \
    -o "$work/write_save"

mkdir "$work/s390x" "$work/here"
"$QEMU_S390X" "$work/write_save" "$work/s390x/KORVANE2.DTA"
if [[ -n "${ENDIAN_FIXTURE_OUT:-}" ]]; then cp "$work/s390x/KORVANE2.DTA" "$ENDIAN_FIXTURE_OUT"; fi

# The committed fixture of the real-terminal test is this very file.
cmp "$work/s390x/KORVANE2.DTA" "$tests/fixtures/known_state_big_endian.dta"

cd "$work/here"
FOREIGN_SAVE="$work/s390x/KORVANE2.DTA" "$ENDIAN_CHECK"
