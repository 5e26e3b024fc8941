// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/computer_player.h"

#include <algorithm>
#include <cstddef>

#include "core/console_helpers.h"
#include "core/game.h"
#include "core/random.h"
#include "core/star_grid.h"
#include "core/years.h"
#include "turn/fleet_order.h"

namespace korvane {
namespace {

// Whether an own system with this many ships moves this year: 35 per cent up
// to 4 ships, certain from 325 on.
bool systemMoves(Game& game, int16_t ships) { return randomBelow(game, 100) < 35 + ships / 5; }

// The ships of one fleet from a system with `spare` ships beyond its
// shipyards. All three draws are made where they apply, a later one
// replacing the earlier result; the first is made even for a spare count of
// 0 or less, whose result is then raised to 2.
int16_t fleetSize(Game& game, int16_t spare) {
    int16_t ships = static_cast<int16_t>(randomBelow(game, spare) + 1);
    if (ships < 2) ships = 2;
    if (spare > 50) ships = static_cast<int16_t>(25 + randomBelow(game, 26));
    if (spare > 100) ships = static_cast<int16_t>(50 + randomBelow(game, 51));
    return ships;
}

// Ships minus shipyards, kept inside a word.
int16_t spareShips(const StarSystem& system) {
    const int32_t spare = int32_t{system.ships} - system.shipyards;
    return static_cast<int16_t>(std::clamp<int32_t>(spare, INT16_MIN, INT16_MAX));
}

}  // namespace

const std::array<int16_t, 4>& nearestTargets(Game& game, int16_t system) { return game.nearestSystems.of(game, system); }

void computerTurn(Game& game, PlayerId player) {
    GameState& state = game.state;
    game.console.clearScreen();
    game.console.print("\n Jahr %d : Computer zieht für %s \n\n", shownYear(state.year), playerName(state, player));

    for (int16_t i = 1; i <= state.numSystems; ++i) {
        const StarSystem& system = systemAt(state, i);
        if (system.owner != player || system.ships < 2) continue;
        // The chance is drawn even when the fleet table turns out to be full.
        if (!systemMoves(game, system.ships)) continue;
        const int16_t slot = freeOrderSlot(state);
        if (slot < 0) continue;

        game.console.printText(" ?\n");
        state.nearTargets = nearestTargets(game, i);
        const int16_t target = state.nearTargets[static_cast<std::size_t>(randomBelow(game, 4))];
        const int16_t ships = fleetSize(game, spareShips(system));
        launchFleet(game, slot, player, i, target, ships);
    }
    // Nobody is asked for a key: the players see for a moment that, and for
    // whom, the computer moves.
    pauseAMoment(game);
}

}  // namespace korvane
