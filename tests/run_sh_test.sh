#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./run.sh installs only what it needs: building and playing needs the
# compiler, cmake and ncurses; the tests need their tools besides. Without
# root and without sudo it prints the exact command that installs the missing
# packages and stops with a non-zero status. Runs run.sh with a PATH of
# stand-ins on which no package is installed and apt-get only notes its call
# (and fails to install, which stops the script).
set -euo pipefail

: "${KORVANE_SOURCE_DIR:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
echo "unknown ok not-installed"
STUB
cat >"$work/bin/id" <<STUB
#!/bin/sh
cat '$work/uid'
STUB
cat >"$work/bin/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>'$work/apt-get.calls'
[ "\$1" = update ]
STUB
# apt-get runs through env, which keeps DEBIAN_FRONTEND for it.
cat >"$work/bin/env" <<STUB
#!/bin/sh
shift
exec "\$@"
STUB
chmod +x "$work/bin/"*
# The system's own programs come in as links after the chmod, which would
# follow a link to its program.
for tool in dirname grep cat; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
bash=$(command -v bash)

play="g++ make cmake libncurses-dev"
web="cmake make emscripten fonts-dejavu-core python3 fonttools python3-brotli"
tests="$play libgtest-dev tmux procps man-db groff-base acl g++-s390x-linux-gnu qemu-user-static pkgconf libcairo2-dev fonts-dejavu-core poppler-utils cmark-gfm desktop-file-utils appstream"
failures=0
fail() { echo "FAIL [$case]: $*" >&2; failures=$((failures + 1)); }

while read -r mode uid packages_of; do
    case="./run.sh $mode as uid $uid"
    packages=${!packages_of}
    echo "$uid" >"$work/uid"
    rm -f "$work/apt-get.calls"
    status=0
    env -i PATH="$work/bin" "$bash" "$KORVANE_SOURCE_DIR/run.sh" $mode >"$work/out" 2>"$work/err" || status=$?
    [ "$status" != 0 ] || fail "ended with status 0"
    if [ "$uid" = 0 ]; then
        # As root it installs the packages itself.
        expected="update
install -y --no-install-recommends $packages"
        [ "$(cat "$work/apt-get.calls" 2>/dev/null)" = "$expected" ] ||
            fail "apt-get was called as: $(cat "$work/apt-get.calls" 2>/dev/null)"
    else
        [ ! -e "$work/apt-get.calls" ] || fail "apt-get was called without root"
        grep -qxF "    apt-get update && apt-get install -y --no-install-recommends $packages" "$work/err" ||
            fail "the install command is not printed: $(cat "$work/err")"
    fi
done <<'CASES'
play 0 play
test 0 tests
play 1000 play
test 1000 tests
web 0 web
web 1000 web
CASES

[ "$failures" = 0 ] || exit 1
echo PASS
