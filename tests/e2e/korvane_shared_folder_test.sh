# SPDX-License-Identifier: GPL-3.0-or-later
# Two players of a group play one game in a folder they share, each as
# himself in a terminal of his own: the second player's save keeps the file
# the first player's, and a link the second player plants at the save makes
# the first player's save fail with the save screen's own message instead
# of writing into the file it points to. Needs root to play as two users;
# skipped otherwise.
source "$(dirname "$0")/lib.sh"

KORVANE=${KORVANE_BIN:?KORVANE_BIN must name the korvane program}
ANNA=4711
BERT=4712
GROUP=4700
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
    echo "SKIP: playing as two users needs root and setpriv"
    exit 77
fi
# as USER COMMAND...: runs the command as the player, in the group.
as() {
    local user=$1
    shift
    setpriv --reuid="$user" --regid="$user" --groups="$GROUP" "$@"
}
chmod 0711 "$E2E_TMP"
if ! as "$ANNA" test -x "$KORVANE"; then
    echo "SKIP: the players cannot run $KORVANE from here"
    exit 77
fi

SHARED="$E2E_TMP/spiele"
PRIVATE="$E2E_TMP/anna"
mkdir -m 2775 "$SHARED"
chgrp "$GROUP" "$SHARED"
mkdir -m 0700 "$PRIVATE"
echo "ssh-ed25519 AAAA anna@rechner" >"$PRIVATE/authorized_keys"
chmod 0600 "$PRIVATE/authorized_keys"
chown -R "$ANNA:$ANNA" "$PRIVATE"
cp "$PRIVATE/authorized_keys" "$E2E_TMP/keys.before"
# Anna's save of year 3, as her save with umask 002 leaves it.
cp "$E2E_DIR/../fixtures/turn/turn_game.dta" "$SHARED/KORVANE2.DTA"
chown "$ANNA:$GROUP" "$SHARED/KORVANE2.DTA"
chmod 0660 "$SHARED/KORVANE2.DTA"

# play_as USER SESSION: the player's own terminal, in the shared folder,
# loaded up to the menu between the years.
play_as() {
    local user=$1 session=$2
    cat >"$E2E_TMP/$session.sh" <<EOF
cd '$SHARED' || exit 1
setpriv --reuid=$user --regid=$user --groups=$GROUP sh -c "umask 002; exec '$KORVANE'"
exec sleep 3600
EOF
    e2e_tmux new-session -d -s "$session" -x 80 -y 25 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 "sh '$E2E_TMP/$session.sh'"
    E2E_TARGET=$session
    e2e_load_to_menu
}

# save_in SESSION: presses S and waits for the end of the save screen.
save_in() {
    E2E_TARGET=$1
    e2e_type "S"
    e2e_wait_for "$T_SAVING"
    e2e_wait_for "$T_ANY_KEY"
}

owner_of() { stat -c %u:%g "$1"; }

e2e_new_server
e2e_case "both players load the game in their own terminals"
play_as "$ANNA" anna
play_as "$BERT" bert

e2e_case "the second player's save keeps the save the first player's"
save_in bert
e2e_hides "Fehler" || e2e_fail "the second player's save failed"
[ "$(owner_of "$SHARED/KORVANE2.DTA")" = "$ANNA:$GROUP" ] ||
    e2e_fail "the save now belongs to $(owner_of "$SHARED/KORVANE2.DTA")"
e2e_keys Space
e2e_wait_for "$T_MENU_PLAYER_INPUT"

e2e_case "a link the second player planted at the save is refused"
as "$BERT" sh -c "cd '$SHARED' && rm KORVANE2.DTA && ln -s '$PRIVATE/authorized_keys' KORVANE2.DTA"
save_in anna
e2e_shows "$T_OPEN_ERROR" || e2e_fail "the first player's save did not report the foreign link"
cmp -s "$PRIVATE/authorized_keys" "$E2E_TMP/keys.before" || e2e_fail "the save wrote into the first player's private file"
[ -L "$SHARED/KORVANE2.DTA" ] || e2e_fail "the planted link is gone"
[ "$(find "$PRIVATE" -mindepth 1 | wc -l)" = 1 ] || e2e_fail "the save left files beside the link's target: $(ls -A "$PRIVATE")"
e2e_keys Space
e2e_wait_for "$T_MENU_PLAYER_INPUT"

e2e_case "with the link removed the first player saves again"
rm "$SHARED/KORVANE2.DTA"
save_in anna
e2e_hides "Fehler" || e2e_fail "the save after removing the link failed"
[ "$(owner_of "$SHARED/KORVANE2.DTA")" = "$ANNA:$GROUP" ] ||
    e2e_fail "the new save belongs to $(owner_of "$SHARED/KORVANE2.DTA")"
[ "$(stat -c %a "$SHARED/KORVANE2.DTA")" = 664 ] || e2e_fail "the new save is not for the group to write (umask 002)"
echo "PASS"
