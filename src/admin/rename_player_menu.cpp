// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/rename_player_menu.h"

#include <algorithm>
#include <cstddef>

#include "admin/player_list.h"
#include "core/game.h"
#include "core/input.h"

namespace korvane {
namespace {

// The new name is read into a cleared buffer, so that the name keeps zero
// bytes behind its end, as every name of a saved game does; Enter at once
// gives an empty name.
void enterNewName(Game& game, PlayerId slot) {
    GameState& state = game.state;
    game.console.print("\n\n Geben Sie den neuen Namen von %s ein : \n\n ", playerName(state, slot));
    char* buffer = state.inputBuffer.data();
    std::fill_n(buffer, NAME_SIZE, '\0');
    readLine(game, buffer, NAME_SIZE - 1);
    std::copy_n(buffer, NAME_SIZE, state.playerNames[static_cast<std::size_t>(slot)].begin());
}

}  // namespace

void renamePlayerMenu(Game& game) {
    for (;;) {
        showPlayerList(game, false);
        const PlayerId slot = readPlayerDigit(game);
        if (slot == 0) return;
        if (rejectAbsentPlayer(game, slot)) continue;
        enterNewName(game, slot);
    }
}

}  // namespace korvane
