#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build in headless Chromium (tests/web/browser_test.mjs),
# checked against the terminal build: the title screen of the terminal
# build, read from an 80 x 25 tmux terminal, is what the page must show, and
# so is the name a player types with Alt and a letter.
# Then the tests of the page around the game, each in a browser of its own.
#
#   tests/web/browser_test.sh SITE_DIR KORVANE_BIN [SCREENSHOT_DIR]
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SITE=$(realpath "${1:?usage: browser_test.sh SITE_DIR KORVANE_BIN [SCREENSHOT_DIR]}")
KORVANE=$(realpath "${2:?usage: browser_test.sh SITE_DIR KORVANE_BIN [SCREENSHOT_DIR]}")
SHOTS=${3:-}
# shellcheck source=../e2e/lib.sh
source "$HERE/../e2e/lib.sh"

mkdir -p "$E2E_TMP/work"
e2e_start "$E2E_TMP/work" "'$KORVANE'"
e2e_wait_for "$T_TITLE_KEY"
e2e_screen >"$E2E_TMP/title.txt"
# Alt with a letter (ESC k) and then x, typed at the first player's name in
# the terminal build: the line of the name is what the page must show for
# the same keys.
name_prompt=$(printf "$T_PLAYER_NAME" 1)
for answer in "w|$T_LOAD_OR_NEW" "n|$T_PLAYER_COUNT" "1|$T_UNIVERSE_SIZE" "1|$T_CONDITIONS" "1|$name_prompt"; do
    e2e_type "${answer%%|*}"
    e2e_wait_for "${answer#*|}"
done
name_line() { e2e_screen | grep -A1 -F -- "$name_prompt" | sed -n 2p; }
name_ends_in_x() { [[ "$(name_line)" == *x ]]; }
e2e_keys M-k
e2e_type x
e2e_within "$E2E_TIMEOUT" "the name typed with Alt+k and x did not end in x" name_ends_in_x
ALT_NAME_LINE=$(name_line)
export ALT_NAME_LINE
e2e_tmux kill-server >/dev/null 2>&1 || true

status=0
node "$HERE/browser_test.mjs" "$SITE" "$E2E_TMP/title.txt" ${SHOTS:+"$SHOTS"} || status=1
for test in page_controls_test tabs_test touch_test offline_test reading_test; do
    echo "=== $test"
    node "$HERE/$test.mjs" "$SITE" ${SHOTS:+"$SHOTS"} || status=1
done
exit $status
