// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game_state.h"

namespace korvane {

// Clears the whole slot before copying at most NAME_SIZE - 1 bytes, so nothing of a longer earlier
// name remains.
void setPlayerName(GameState& state, PlayerId slot, const char* name) {
    PlayerName& target = state.playerNames[static_cast<std::size_t>(slot)];
    target.fill(0);
    for (int i = 0; i < NAME_SIZE - 1 && name[i] != 0; ++i) {
        target[static_cast<std::size_t>(i)] = name[i];
    }
}

}  // namespace korvane
