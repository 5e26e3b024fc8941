#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` under the prefix /usr puts the programs into /usr/games,
# the man pages into section 6 (English, and German under de), and the
# documentation into the package's doc directory: these files and no others.
# The installed programs run, and a release build installs them without
# debug information.
set -euo pipefail

: "${BUILD_DIR:?}"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$BUILD_DIR" --prefix /usr >/dev/null

expected="usr/games/dtaconv
usr/games/korvane
usr/share/applications/org.example.korvane.desktop
usr/share/doc/korvane/CHANGELOG.md
usr/share/doc/korvane/LICENSE
usr/share/doc/korvane/README.md
usr/share/doc/korvane/anleitung.html
usr/share/doc/korvane/anleitung.md
usr/share/icons/hicolor/scalable/apps/korvane.svg
usr/share/man/de/man6/dtaconv.6
usr/share/man/de/man6/korvane.6
usr/share/man/man6/dtaconv.6
usr/share/man/man6/korvane.6
usr/share/metainfo/org.example.korvane.metainfo.xml"
# prnconv and its man pages, in a build that has it.
programs="korvane dtaconv"
prnconv=""
if grep -qx 'KORVANE_PRNCONV:BOOL=ON' "$BUILD_DIR/CMakeCache.txt"; then
    prnconv=yes
    programs="$programs prnconv"
    expected=$(printf '%s\n' "$expected" usr/games/prnconv usr/share/man/de/man6/prnconv.6 usr/share/man/man6/prnconv.6 |
        LC_ALL=C sort)
fi
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
    echo "FAIL: installed files differ from the expected ones:" >&2
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    exit 1
fi

# A build without a build type of its own is a release build: the installed
# programs carry no debug information. (A packager's build type, such as
# Debian's None with -g, leaves the debug information to the packaging.)
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")
for program in $programs; do
    [ -x "$root/usr/games/$program" ] || { echo "FAIL: usr/games/$program is not executable" >&2; exit 1; }
    if [ "$build_type" = Release ] && readelf -S "$root/usr/games/$program" | grep -q '\.debug_info'; then
        echo "FAIL: the release build installs $program with debug information" >&2
        exit 1
    fi
done
for program in korvane dtaconv; do
    # Without a terminal the installed program says so and ends with status 1.
    status=0
    "$root/usr/games/$program" </dev/null >/dev/null 2>"$root/err" || status=$?
    [ "$status" = 1 ] && grep -q "^$program braucht ein Terminal" "$root/err" ||
        { echo "FAIL: the installed $program does not run (status $status): $(cat "$root/err")" >&2; exit 1; }
done
if [ -n "$prnconv" ]; then
    [ "$("$root/usr/games/prnconv" --version)" = "$("$BUILD_DIR/prnconv" --version)" ] ||
        { echo "FAIL: the installed prnconv does not run" >&2; exit 1; }
fi
echo PASS
