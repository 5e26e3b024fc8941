// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/random.h"

#include "core/game.h"

namespace korvane {

// Turns 15-bit draws into numbers of a wanted range: a draw of 16384 with n = 10 gives 5.
int16_t scaleDraw(int r, int16_t n) {
    return static_cast<int16_t>(static_cast<double>(r) / 32768.0 * static_cast<double>(n));
}

int SeededRandom::next15() {
    // Unsigned arithmetic wraps at 32 bits, so the state may overflow freely.
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

int16_t randomBelow(Game& game, int16_t n) { return game.random.below(n); }

int16_t drawAnySystem(Game& game) { return static_cast<int16_t>(randomBelow(game, game.state.numSystems) + 1); }

}  // namespace korvane
