// SPDX-License-Identifier: GPL-3.0-or-later
// The one record of all game data, and its member records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvane {

constexpr int16_t MAX_SYSTEMS = 100;
constexpr int16_t MAX_FLEET_MOVEMENTS = 1000;
constexpr int16_t PLAYER_SLOTS = 11;
constexpr int16_t NAME_SIZE = 9;
constexpr int16_t PLAYER_MING = 0;
constexpr int16_t PLAYER_PIRATES = 10;
constexpr int16_t MAX_SHIPYARDS_PER_SYSTEM = 99;
// Ships sacrificed for every shipyard a player destroys; a system needs at
// least this many for any destruction.
constexpr int16_t SHIPS_PER_SHIPYARD = 10;
constexpr int16_t MAP_ROWS = 20;
constexpr int16_t MAP_COLUMNS = 30;
constexpr int16_t MAX_SHIPS = 9999;
// A pirate fleet or system with this many ships or more receives no reinforcements.
constexpr int16_t PIRATE_SHIP_CAP = 9900;

// A slot number: 0 Ming, 1 to 9 the players, 10 the pirates.
using PlayerId = int16_t;
// The slots of the players, between Ming's and the pirates'.
constexpr PlayerId FIRST_PLAYER = PLAYER_MING + 1;
constexpr PlayerId LAST_PLAYER = PLAYER_PIRATES - 1;

// Per slot: -1 takes no part, 0 played by the computer, 1 played by a person.
using PlayerStatus = int16_t;
constexpr PlayerStatus STATUS_ABSENT = -1;
constexpr PlayerStatus STATUS_COMPUTER = 0;
constexpr PlayerStatus STATUS_PERSON = 1;

struct StarSystem {
    int16_t x = 0;  // map row 0..19, row 19 drawn at the top
    int16_t y = 0;  // map column 0..29
    PlayerId owner = 0;
    int16_t shipyards = 0;
    int16_t ships = 0;  // 0..9999

    bool operator==(const StarSystem&) const = default;
};

struct FleetMovement {
    int16_t active = 0;  // 0 marks a free slot
    int16_t arrivalYear = 0;
    PlayerId owner = 0;
    int16_t target = 0;  // 1..numSystems
    int16_t ships = 0;

    bool operator==(const FleetMovement&) const = default;
};

struct RogueStar {
    int16_t active = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t dx = 0;
    int16_t dy = 0;

    bool operator==(const RogueStar&) const = default;
};

// The settings of one run; none of them is saved with the game.
struct GameOptions {
    int16_t printMode = 0;
    int16_t showComputerReinforcements = 1;
    int16_t torusMap = 0;
    int16_t disasterFactor = 1;
    int16_t fleetDisasterFactor = 1;

    bool operator==(const GameOptions&) const = default;
};

using PlayerName = std::array<char, NAME_SIZE>;
// The map grid: 20 rows (a system's x) of 30 columns (its y).
using MapGrid = std::array<std::array<int16_t, MAP_COLUMNS>, MAP_ROWS>;

struct GameState {
    int16_t quitRequested = 0;
    int16_t year = 0;
    GameOptions options;
    RogueStar rogueStar;
    std::array<int16_t, 4> nearTargets{};
    std::array<FleetMovement, MAX_FLEET_MOVEMENTS> fleets{};
    std::array<StarSystem, MAX_SYSTEMS> systems{};
    std::array<PlayerName, PLAYER_SLOTS> playerNames{};
    std::array<PlayerStatus, PLAYER_SLOTS> playerStatus{};
    int16_t mingHoldings = 0;
    std::array<char, 16> inputBuffer{};
    MapGrid mapGrid{};
    int16_t numPlayers = 0;
    // The slot whose name is the winner's name (valid while numPlayers is 1).
    // Held as a slot number, not a pointer, so that a copy of the state never
    // refers into another copy.
    PlayerId winnerSlot = 0;
    std::array<int16_t, MAX_SYSTEMS> crashOrders{};
    std::array<int16_t, PLAYER_SLOTS> turnPending{};
    int16_t numSystems = 0;
    std::array<StarSystem, MAX_SYSTEMS> systemsAtYearStart{};
};

// The most ships a pirate fleet can receive at once: 2..numSystems + 39.
constexpr int16_t mostPirateReinforcement(int16_t numSystems) { return static_cast<int16_t>(numSystems + 39); }

// The most ships a system or a fleet of `owner` can hold at any moment of a
// universe of numSystems (16..96). Production, reinforcements and the fleets
// sent from a system keep everybody at 9999; only the pirates' last fleet
// below their cap can be lifted above it, by up to numSystems + 39 ships, and
// so can the system it conquers, until the next production brings it back
// to 9999: 10034 at most, in a universe of 96 systems.
constexpr int16_t mostShipsHeld(int16_t numSystems, PlayerId owner) {
    const int16_t pirates = static_cast<int16_t>(PIRATE_SHIP_CAP - 1 + mostPirateReinforcement(numSystems));
    return owner == PLAYER_PIRATES && pirates > MAX_SHIPS ? pirates : MAX_SHIPS;
}

// The name of a slot as a zero-terminated text (names are code-page-437 bytes).
inline const char* playerName(const GameState& state, PlayerId slot) {
    return state.playerNames[static_cast<std::size_t>(slot)].data();
}

// Copies a zero-terminated text into a name slot, cleared first and cut to 8 characters.
void setPlayerName(GameState& state, PlayerId slot, const char* name);

}  // namespace korvane
