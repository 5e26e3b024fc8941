#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a desktop and a software centre read: the desktop entry and the
# AppStream metainfo pass their validators, the entry starts the installed
# game in a terminal with the installed icon, the metainfo names the entry and
# every release of CHANGELOG.md.
set -euo pipefail

: "${BUILD_DIR:?}" "${KORVANE_SOURCE_DIR:?}"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

desktop=$(ls "$root"/usr/share/applications/*.desktop)
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $(basename "$desktop")"
appstreamcli validate --no-net --pedantic "$metainfo" >"$root/appstream" 2>&1 ||
    fail "appstreamcli rejects $(basename "$metainfo"): $(cat "$root/appstream")"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ -x "$root/usr/games/$(entry Exec)" ] || fail "the entry starts \"$(entry Exec)\", which is not installed"
[ "$(entry Terminal)" = true ] || fail "the entry does not start the game in a terminal"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$(entry Icon).svg" ] || fail "the entry's icon \"$(entry Icon)\" is not installed"
grep -qF "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "the metainfo does not name the desktop entry $(basename "$desktop")"
grep -qF "<id>$(basename "$metainfo" .metainfo.xml)</id>" "$metainfo" || fail "the metainfo's id is not its file name"
while read -r version date; do
    grep -qF "<release version=\"$version\" date=\"$date\"/>" "$metainfo" ||
        fail "the metainfo lacks the release $version of $date"
done < <(sed -n 's/^## \[\([0-9.]*\)\] - \([0-9-]*\)$/\1 \2/p' "$KORVANE_SOURCE_DIR/CHANGELOG.md")

[ "$status" = 0 ] && echo PASS
exit "$status"
