#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and starts korvane, or runs every test.
#
#   ./run.sh          install what building and playing need, build, start
#                     korvane here
#   ./run.sh test     install what every test needs as well (the cross
#                     compiler and emulator of the byte-order test included),
#                     build, run all tests
#   ./run.sh deps [PACKAGE...]
#                     only install what the tests need (plus the packages named)
#
# Packages come from Debian's archive (Debian 12 or later, Ubuntu). Without
# root and without sudo the script prints the command that installs the
# missing ones and stops.
#
# The game keeps its save file KORVANE2.DTA and its printer file KORVANE.PRN
# in the directory it is started from, so ./run.sh starts it in the current
# directory, wherever the sources are.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BUILD="$ROOT/build"
# Building and playing.
PLAY_PACKAGES=(g++ make cmake libncurses-dev)
# Every test besides: GoogleTest; tmux and procps for the real-terminal tests;
# man-db and groff-base for the man pages; acl for the save's access lists;
# the s390x cross compiler and the emulator for the save file across byte
# orders; for prnconv, cairo (with pkgconf to find it), its font, and
# poppler's tools that check its PDFs; cmark-gfm for the guide as HTML,
# desktop-file-utils and appstream for the desktop entry and the metainfo.
TEST_PACKAGES=("${PLAY_PACKAGES[@]}" libgtest-dev tmux procps man-db groff-base acl
    g++-s390x-linux-gnu qemu-user-static pkgconf libcairo2-dev fonts-dejavu-core poppler-utils
    cmark-gfm desktop-file-utils appstream)

# Installs the Debian packages that are not installed yet; does nothing when
# all are there. Uses sudo only when not running as root.
install_missing() {
    local missing=() package
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "run.sh: no dpkg here; please install: $*" >&2
        return 0
    fi
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 || {
            echo "run.sh: these packages are missing: ${missing[*]}" >&2
            echo "run.sh: install them as root with:" >&2
            echo "    apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
            exit 1
        }
        sudo=(sudo)
    fi
    echo "run.sh: installing ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Playing builds only the game: without the tests, prnconv and the guide as
# HTML, so that it needs no test package, no cairo and no cmark-gfm; a build
# directory already set up for the tests keeps them.
configure_for_play() {
    if [ -f "$BUILD/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$BUILD" >/dev/null
    else
        cmake -S "$ROOT" -B "$BUILD" -DKORVANE_TESTS=OFF -DKORVANE_PRNCONV=OFF -DKORVANE_GUIDE_HTML=OFF >/dev/null
    fi
}
configure_for_test() {
    cmake -S "$ROOT" -B "$BUILD" -DKORVANE_TESTS=ON -DKORVANE_PRNCONV=ON -DKORVANE_GUIDE_HTML=ON >/dev/null
}

cpu_count() { nproc 2>/dev/null || echo 2; }

case "${1:-play}" in
    play)
        install_missing "${PLAY_PACKAGES[@]}"
        configure_for_play
        cmake --build "$BUILD" -j "$(cpu_count)" --target korvane
        exec "$BUILD/korvane"
        ;;
    test)
        install_missing "${TEST_PACKAGES[@]}"
        configure_for_test
        cmake --build "$BUILD" -j "$(cpu_count)"
        cd "$BUILD"
        exec ctest --output-on-failure -j "$(cpu_count)"
        ;;
    deps)
        shift
        install_missing "${TEST_PACKAGES[@]}" "$@"
        ;;
    *)
        echo "usage: ./run.sh [test | deps [PACKAGE...]]" >&2
        exit 2
        ;;
esac
