// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/universe.h"

#include <cstdint>
#include <cstring>

#include "core/game.h"
#include "core/star_grid.h"
#include "core/input.h"
#include "core/random.h"
#include "reports/star_maps.h"

namespace korvane {
namespace {

constexpr int16_t kEmptyCell = 2000;

int16_t readDigit(Game& game, const char* accepted) {
    return static_cast<int16_t>(readKeyEchoFrom(game, accepted) - '0');
}

// Players, size and starting conditions, all on one screen; returns the factor.
int16_t askSizes(Game& game) {
    Console& console = game.console;
    GameState& state = game.state;
    console.clearScreen();
    console.print("\n Geben Sie die Anzahl der Spieler ein (1 bis 9): ");
    state.numPlayers = readDigit(game, "123456789");
    console.print("\n\n\n 1 = 16 Planetensysteme");
    console.print("\n 2 = 26 Planetensysteme");
    console.print("\n 3 = 36 Planetensysteme");
    console.print("\n 4 = 46 Planetensysteme");
    console.print("\n 5 = 56 Planetensysteme");
    console.print("\n 6 = 66 Planetensysteme");
    console.print("\n 7 = 76 Planetensysteme");
    console.print("\n 8 = 86 Planetensysteme");
    console.print("\n 9 = 96 Planetensysteme\n");
    console.print("\n Geben Sie die Anzahl der Planetensysteme ein (1 bis 9): ");
    state.numSystems = static_cast<int16_t>(10 * readDigit(game, "123456789") + 6);

    console.print("\n\n\n Bei normalen Bedingungen hat ein Spieler");
    console.print(" 10 Werften und 100 Raumschiffe.");
    console.print("\n Es sind normale oder doppelte Anfangsbedingungen möglich!\n");
    console.print("\n Geben Sie die Anfangsbedingungen ein (1 oder 2): ");
    return readDigit(game, "12");
}

// Statuses of all slots and the names: Ming and the pirates by themselves,
// the players as typed (taken as they come: empty, repeated, any byte).
void askNames(Game& game) {
    GameState& state = game.state;
    game.console.clearScreen();
    for (PlayerId slot = 1; slot < PLAYER_SLOTS; ++slot) state.playerStatus[static_cast<size_t>(slot)] = STATUS_ABSENT;
    state.playerStatus[PLAYER_MING] = STATUS_COMPUTER;
    for (PlayerId slot = 1; slot <= state.numPlayers; ++slot) {
        state.playerStatus[static_cast<size_t>(slot)] = STATUS_PERSON;
    }
    for (auto& name : state.playerNames) name.fill(0);
    setPlayerName(state, PLAYER_MING, "Ming");
    setPlayerName(state, PLAYER_PIRATES, "Pirat");

    char* buffer = state.inputBuffer.data();
    for (PlayerId n = 1; n <= state.numPlayers; ++n) {
        game.console.print("\n Geben Sie den Namen von Spieler Nr.%c ein : \n ", '0' + n);
        std::memset(buffer, 0, NAME_SIZE);
        readLine(game, buffer, NAME_SIZE - 1);
        std::memcpy(state.playerNames[static_cast<size_t>(n)].data(), buffer, NAME_SIZE);
    }
}

// Scatters the systems over the map; a place already taken by an earlier
// system is drawn again, both coordinates.
void placeSystems(Game& game) {
    GameState& state = game.state;
    state.systems.fill(StarSystem{});
    for (int16_t n = 1; n <= state.numSystems; ++n) {
        StarSystem& system = systemAt(state, n);
        for (;;) {
            const int16_t x = randomBelow(game, MAP_ROWS);
            const int16_t y = randomBelow(game, MAP_COLUMNS);
            bool taken = false;
            for (int16_t earlier = 1; earlier < n && !taken; ++earlier) {
                const StarSystem& other = systemAt(state, earlier);
                taken = other.x == x && other.y == y;
            }
            if (taken) continue;
            system.x = x;
            system.y = y;
            break;
        }
    }
}

// The picture the players accept or reject: home systems by their number,
// every other system as "Mi", row 19 at the top.
void showUniverse(Game& game) {
    GameState& state = game.state;
    Console& console = game.console;
    console.clearScreen();
    console.print("\n\n");
    fillMapGrid(state, kEmptyCell, [](int16_t n) { return n; });
    for (int x = MAP_ROWS - 1; x >= 0; --x) {
        console.print("          ");
        for (int y = 0; y < MAP_COLUMNS; ++y) {
            const int16_t cell = gridCell(state, x, y);
            if (cell == kEmptyCell) {
                console.print("  ");
            } else if (cell > state.numPlayers) {
                console.print("Mi");
            } else {
                console.print("%c%c", '0' + cell / 10, '0' + cell % 10);
            }
        }
        console.print("\n");
    }
}

void chooseUniverse(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    console.print("\n Gleich wird Ihnen das Universum angezeigt. \n");
    console.print("\n Wenn es Ihnen gefällt, drücken Sie die J-Taste. \n");
    console.print("\n Wenn nicht, dann einfach die N-Taste drücken \n");
    console.print("\n und schon wird ein neues Universum geschaffen. \n");
    console.print("\n\n\n So, nun drücken Sie erst einmal die W-Taste. \n");
    readKeyFrom(game, "wW");
    do {
        placeSystems(game);
        showUniverse(game);
    } while (!readYesNo(game));
}

// Player n gets system n; every other system is Ming's, with three shipyards
// a system on average spread at random, never more than nine in one.
void handOutSystems(Game& game, int16_t factor) {
    GameState& state = game.state;
    for (int16_t n = 1; n <= state.numPlayers; ++n) {
        StarSystem& home = systemAt(state, n);
        home.owner = n;
        home.shipyards = static_cast<int16_t>(10 * factor);
        home.ships = static_cast<int16_t>(100 * factor);
    }
    for (int16_t n = static_cast<int16_t>(state.numPlayers + 1); n <= state.numSystems; ++n) {
        StarSystem& system = systemAt(state, n);
        system.owner = PLAYER_MING;
        system.ships = 0;
    }
    state.mingHoldings = static_cast<int16_t>(state.numSystems - state.numPlayers);
    int placed = 0;
    while (placed < 3 * state.mingHoldings) {
        const int16_t drawn = static_cast<int16_t>(state.numPlayers + 1 + randomBelow(game, state.mingHoldings));
        StarSystem& system = systemAt(state, drawn);
        // A draw on a system that already has nine does not count.
        if (system.shipyards >= 9) continue;
        ++system.shipyards;
        ++placed;
    }
}

}  // namespace

void createUniverse(Game& game) {
    const int16_t factor = askSizes(game);
    askNames(game);
    chooseUniverse(game);

    // The maps show places and numbers only: nobody owns anything yet.
    game.console.clearScreen();
    printStarMaps(game);

    handOutSystems(game, factor);
    game.state.rogueStar.active = 0;
    game.state.fleets.fill(FleetMovement{});
}

}  // namespace korvane
