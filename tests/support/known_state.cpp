// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/known_state.h"

namespace korvane::test {

void fillKnownState(GameState& state) {
    state.year = 5;
    state.numSystems = 26;
    state.playerStatus = {STATUS_COMPUTER, STATUS_PERSON, STATUS_COMPUTER, STATUS_ABSENT, STATUS_PERSON,  STATUS_ABSENT,
                          STATUS_ABSENT,   STATUS_ABSENT, STATUS_ABSENT,   STATUS_ABSENT, STATUS_COMPUTER};
    state.numPlayers = 3;
    for (auto& name : state.playerNames) name.fill(0);
    setPlayerName(state, PLAYER_MING, "Ming");
    setPlayerName(state, 1, "Anna");
    setPlayerName(state, 2, "B\x84rbel");  // "Bärbel" in code page 437
    setPlayerName(state, 3, "Erwin");      // eliminated: the name stays
    setPlayerName(state, 4, "Kommodor");   // 8 characters fill the field
    setPlayerName(state, PLAYER_PIRATES, "Pirat");

    state.systems = {};
    for (int16_t n = 1; n <= state.numSystems; ++n) {
        StarSystem& system = state.systems[static_cast<size_t>(n)];
        system.x = static_cast<int16_t>(n * 7 % MAP_ROWS);  // distinct cells for n up to 60
        system.y = static_cast<int16_t>(n * 11 % MAP_COLUMNS);
        system.owner = PLAYER_MING;
        system.shipyards = static_cast<int16_t>(n % 10);
        system.ships = static_cast<int16_t>(n * 37);
    }
    auto& s = state.systems;
    s[1] = {s[1].x, s[1].y, 1, 12, 4660};   // 0x1234
    s[2] = {s[2].x, s[2].y, 2, 99, 9999};   // the most shipyards, the ship ceiling
    // Just conquered by the biggest pirate fleet of 26 systems: 9899 + 26 + 39.
    s[4] = {s[4].x, s[4].y, PLAYER_PIRATES, 20, 9964};
    s[7] = {s[7].x, s[7].y, 1, 0, 0};
    s[9] = {s[9].x, s[9].y, PLAYER_PIRATES, 3, 258};  // 0x0102
    s[13] = {s[13].x, s[13].y, 2, 7, 513};            // 0x0201

    state.fleets = {};
    auto& f = state.fleets;
    f[0] = {1, 6, 1, 9, 300};
    f[1] = {0, 4, 2, 3, 55};  // arrived: a freed slot keeps its old values
    f[2] = {1, 7, PLAYER_PIRATES, 13, 9964};
    f[3] = {1, 8, PLAYER_MING, 2, 2};
    f[17] = {1, 263, 4, 26, 4097};  // 0x0107 years, 0x1001 ships
    f[998] = {1, 6, 2, 1, 1};
    f[999] = {0, 3, 4, 5, 77};

    int16_t ming = 0;
    for (int n = 1; n <= state.numSystems; ++n) ming += state.systems[static_cast<size_t>(n)].owner == PLAYER_MING;
    for (const FleetMovement& fleet : state.fleets) ming += fleet.active == 1 && fleet.owner == PLAYER_MING;
    state.mingHoldings = ming;

    state.rogueStar = {1, 3, 0, 1, -1};  // leaves through the left edge next year
}

}  // namespace korvane::test
