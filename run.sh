#!/usr/bin/env bash
# Sets up, builds and starts korvane, or runs every test.
#
#   ./run.sh          install what is missing, build, start korvane here
#   ./run.sh test     install what is missing, build, run all tests
#   ./run.sh deps [PACKAGE...]
#                     only install what is missing (plus the packages named)
#
# The game keeps its save file KORVANE2.DTA and its printer file KORVANE.PRN
# in the directory it is started from, so ./run.sh starts it in the current
# directory, wherever the sources are.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BUILD="$ROOT/build"
PACKAGES=(g++ make cmake libncurses-dev libgtest-dev googletest tmux procps)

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
            echo "run.sh: missing packages (${missing[*]}) and no sudo to install them" >&2
            exit 1
        }
        sudo=(sudo)
    fi
    echo "run.sh: installing ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

configure() { cmake -S "$ROOT" -B "$BUILD" >/dev/null; }

cpu_count() { nproc 2>/dev/null || echo 2; }

case "${1:-play}" in
    play)
        install_missing "${PACKAGES[@]}"
        configure
        cmake --build "$BUILD" -j "$(cpu_count)" --target korvane
        exec "$BUILD/korvane"
        ;;
    test)
        install_missing "${PACKAGES[@]}"
        configure
        cmake --build "$BUILD" -j "$(cpu_count)"
        cd "$BUILD"
        exec ctest --output-on-failure -j "$(cpu_count)"
        ;;
    deps)
        shift
        install_missing "${PACKAGES[@]}" "$@"
        ;;
    *)
        echo "usage: ./run.sh [test | deps [PACKAGE...]]" >&2
        exit 2
        ;;
esac
