// SPDX-License-Identifier: GPL-3.0-or-later
// The four systems nearest to each system by travel time: where the computer
// player sends its fleets.
#pragma once

#include <array>
#include <cstdint>

#include "core/game_state.h"

namespace korvane {

struct Game;

using NearestFour = std::array<int16_t, 4>;

// The four systems nearest to `system` by travel time, nearest first; among
// systems at the same travel time the lower number comes first. Owners play
// no part. Searched afresh on every call.
NearestFour findNearestSystems(const Game& game, int16_t system);

// The same, each system's four searched once and then kept for as long as
// the map stays as it was: the number of systems, their places and the torus
// option, which changes the travel times. The map is compared on every call,
// so that a new universe, a loaded game or a switched torus is noticed
// whoever made the change.
class NearestSystems {
public:
    const NearestFour& of(const Game& game, int16_t system);

private:
    // Forgets every kept search when the map is not the one they were made on.
    void keepOnlyForMapOf(const GameState& state);

    std::array<NearestFour, MAX_SYSTEMS> nearest_{};
    std::array<bool, MAX_SYSTEMS> known_{};
    std::array<int16_t, 2 * MAX_SYSTEMS> places_{};  // row and column of each system searched on
    int16_t numSystems_ = -1;
    int16_t torusMap_ = -1;
};

}  // namespace korvane
