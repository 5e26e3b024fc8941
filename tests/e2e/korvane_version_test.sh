# SPDX-License-Identifier: GPL-3.0-or-later
# The title screen shows the version of the build in its own line, and
# arguments, which the game does not take, change nothing.
source "$(dirname "$0")/lib.sh"

KORVANE=${KORVANE_BIN:?KORVANE_BIN must name the korvane program}
VERSION=${KORVANE_VERSION:?KORVANE_VERSION must give the project version}
WORK="$E2E_TMP/work"
mkdir -p "$WORK"

for args in "" "--help" "-x 3 KORVANE2.DTA"; do
    e2e_case "the title, started with arguments '$args'"
    e2e_start "$WORK" "'$KORVANE' $args"
    e2e_wait_for "$T_TITLE_KEY"
    line=$(e2e_screen | sed -n 9p)
    [ "$line" = "                              Version $VERSION" ] || e2e_fail "row 9 is \"$line\", not the version line"
    e2e_type "W"
    e2e_wait_for "$T_LOAD_OR_NEW"
    pid=$(e2e_pid)
    kill -TERM "$pid"
    e2e_expect_status 143 "SIGTERM at the load-or-new question"
    e2e_expect_restored
done
echo PASS
