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
#   ./run.sh web      install what the browser build needs, build it into
#                     build-web/ and serve it on http://127.0.0.1:8000/ (the
#                     port from PORT) until Ctrl-C
#   ./run.sh web-test the browser build in headless Chromium, against the
#                     terminal build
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
# The browser build: Emscripten, the terminal's font and fonttools (with
# brotli for WOFF2) to cut it to code page 437, python3 to serve the site;
# its tests: Chromium and the terminal build under tmux. Node and npm come
# as the machine has them (see ensure_node).
WEB_PACKAGES=(cmake make emscripten fonts-dejavu-core python3 fonttools python3-brotli)
WEB_TEST_PACKAGES=("${PLAY_PACKAGES[@]}" tmux chromium)
WEB_BUILD="$ROOT/build-web"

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

# Node with its npm as the machine has them; Debian's where there is no node
# (a node of its own comes with its own npm, beside which Debian's npm
# cannot be installed).
ensure_node() {
    command -v node >/dev/null 2>&1 || install_missing nodejs npm
    command -v npm >/dev/null 2>&1 || { echo "run.sh: node is here but npm is not; please install npm" >&2; exit 1; }
}

# The browser build in build-web/site: the npm packages of package-lock.json
# (xterm.js; playwright-core for the tests) where they are missing or older
# than the lock file, then Emscripten.
build_web() {
    install_missing "${WEB_PACKAGES[@]}"
    ensure_node
    if [ ! -f "$ROOT/node_modules/.package-lock.json" ] ||
        [ "$ROOT/package-lock.json" -nt "$ROOT/node_modules/.package-lock.json" ]; then
        (cd "$ROOT" && npm ci --no-audit --no-fund)
    fi
    emcmake cmake -S "$ROOT" -B "$WEB_BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$WEB_BUILD" -j "$(cpu_count)"
}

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
    web)
        port=${PORT:-8000}
        if ! [[ "$port" =~ ^[0-9]{1,5}$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
            echo "run.sh: PORT must be a port number from 1 to 65535, not '$port'" >&2
            exit 2
        fi
        build_web
        echo "run.sh: korvane is at http://127.0.0.1:$port/ (Ctrl-C ends the server)"
        cd "$WEB_BUILD/site"
        exec python3 -m http.server --bind 127.0.0.1 "$port"
        ;;
    web-test)
        install_missing "${WEB_TEST_PACKAGES[@]}"
        build_web
        configure_for_play
        cmake --build "$BUILD" -j "$(cpu_count)" --target korvane
        exec bash "$ROOT/tests/web/browser_test.sh" "$WEB_BUILD/site" "$BUILD/korvane" "$WEB_BUILD/screenshots"
        ;;
    *)
        echo "usage: ./run.sh [test | deps [PACKAGE...] | web | web-test]" >&2
        exit 2
        ;;
esac
