// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/revolt.h"

#include <cstdint>

#include "core/game.h"
#include "core/random.h"
#include "core/report.h"
#include "core/star_grid.h"

namespace korvane {
namespace {

// Fewer ships than this leave a system of a player or the pirates open to a revolt.
constexpr int16_t kRevoltShips = 10;

}  // namespace

void revoltEvent(Game& game) {
    GameState& state = game.state;
    int16_t candidate = 0;
    for (int16_t n = 10; n <= state.numSystems; ++n) {
        // Every system gets its draw, whether it could revolt or not.
        const bool uprising = randomBelow(game, 3) == 0;
        const StarSystem& system = systemAt(state, n);
        if (uprising && system.owner != PLAYER_MING && system.ships < kRevoltShips) candidate = n;
    }
    if (candidate == 0) return;

    // mingHoldings is at most numSystems + 1000 before the one system is added.
    state.mingHoldings = static_cast<int16_t>(state.mingHoldings + 1);
    state.playerStatus[PLAYER_MING] = STATUS_COMPUTER;

    StarSystem& system = systemAt(state, candidate);
    const char* owner = playerName(state, system.owner);
    ReportScreen report(game);
    report.screen("\n Mitteilung an %s :\n", owner);
    report.screen("\n Im Planetensystem Nr.%d gab es eine Revolte!\n", candidate);
    report.screen("\n Ming hat wieder die Macht übernommen.\n");
    report.printer(" Mitteilung an ", owner, " :");
    report.printer(" Im Planetensystem Nr.", candidate, " gab es eine Revolte!");
    report.printer(" Ming hat wieder die Macht uebernommen.");
    report.waitForKey();
    // The system changes hands once its old owner has read the message.
    system.owner = PLAYER_MING;
}

}  // namespace korvane
