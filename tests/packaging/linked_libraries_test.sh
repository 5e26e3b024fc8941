#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The programs link only the shared libraries they use.
set -euo pipefail

: "${KORVANE_BIN:?}" "${DTACONV_BIN:?}"
status=0
for program in "$KORVANE_BIN" "$DTACONV_BIN" ${PRNCONV_BIN:+"$PRNCONV_BIN"}; do
    if ! unused=$(ldd -u -r "$program" 2>&1); then
        echo "FAIL: $(basename "$program") links libraries it does not use:" >&2
        echo "$unused" >&2
        status=1
    fi
done
[ "$status" = 0 ] && echo PASS
exit "$status"
