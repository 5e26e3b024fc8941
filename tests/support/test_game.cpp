// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_game.h"

#include <string>

#include "core/star_grid.h"

namespace korvane::test {

// Prepares game states with known or seeded system positions. setUpUniverse() rebuilds systems,
// names and statuses but leaves fleets, year and options alone; scatterSystems() then changes only
// the positions, so owners and ships survive it.
void setUpUniverse(GameState& state, int16_t players, int16_t systems) {
    state.numPlayers = players;
    state.numSystems = systems;
    state.systems = {};
    for (int16_t n = 1; n <= systems; ++n) {
        StarSystem& system = state.systems[static_cast<size_t>(n)];
        // System 7, for example, lands at row 1, column 6.
        system.x = static_cast<int16_t>((n - 1) / 5);
        system.y = static_cast<int16_t>((n - 1) % 5 * 6);
        system.owner = n <= players ? n : PLAYER_MING;
    }
    for (auto& name : state.playerNames) name.fill(0);
    state.playerStatus.fill(STATUS_ABSENT);
    state.playerStatus[PLAYER_MING] = STATUS_COMPUTER;
    setPlayerName(state, PLAYER_MING, "Ming");
    setPlayerName(state, PLAYER_PIRATES, "Pirat");
    for (int16_t p = 1; p <= players; ++p) {
        state.playerStatus[static_cast<size_t>(p)] = STATUS_PERSON;
        setPlayerName(state, p, ("Spieler" + std::to_string(p)).c_str());
    }
    // Counts systems only, so it assumes that Ming has no fleets under way.
    state.mingHoldings = static_cast<int16_t>(systems - players);
}

void scatterSystems(GameState& state, SeededRandom& random) {
    for (int16_t n = 1; n <= state.numSystems; ++n) {
        // Draws row, then column, until a free cell turns up; a rejected pair still advances the
        // random source. It needs at least as many cells as systems to end.
        for (;;) {
            const int16_t x = random.below(MAP_ROWS);
            const int16_t y = random.below(MAP_COLUMNS);
            bool taken = false;
            // Only systems already placed are compared, since higher numbers still hold their old
            // positions.
            for (int16_t m = 1; m < n && !taken; ++m) {
                taken = state.systems[static_cast<size_t>(m)].x == x && state.systems[static_cast<size_t>(m)].y == y;
            }
            if (taken) continue;
            state.systems[static_cast<size_t>(n)].x = x;
            state.systems[static_cast<size_t>(n)].y = y;
            break;
        }
    }
}

}  // namespace korvane::test
