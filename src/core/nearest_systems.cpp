// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/nearest_systems.h"

#include <algorithm>
#include <cstddef>

#include "core/game.h"
#include "core/star_grid.h"
#include "core/travel.h"

namespace korvane {
namespace {

// Longer than any travel time on the map, so that every search finds a system.
constexpr int16_t FARTHEST_SEARCH = 50;

}  // namespace

NearestFour findNearestSystems(const Game& game, int16_t system) {
    NearestFour targets{};
    // Each pass fills one entry with the nearest system not yet taken: travel times of 3, 2 and 2
    // for systems 1, 2 and 3 give 2, 3, 1.
    for (int16_t& entry : targets) {
        int16_t best = FARTHEST_SEARCH;
        for (int16_t l = 1; l <= game.state.numSystems; ++l) {
            if (l == system || std::find(targets.begin(), targets.end(), l) != targets.end()) continue;
            const int16_t d = travelYears(game, system, l);
            // Strictly less, so that on a tie the system met first stays.
            if (d < best) {
                entry = l;
                best = d;
            }
        }
    }
    return targets;
}

void NearestSystems::keepOnlyForMapOf(const GameState& state) {
    const auto count = static_cast<size_t>(lastSystem(state));
    bool same = state.numSystems == numSystems_ && state.options.torusMap == torusMap_;
    for (size_t n = 1; same && n <= count; ++n) {
        same = places_[2 * n] == state.systems[n].x && places_[2 * n + 1] == state.systems[n].y;
    }
    if (same) return;
    // Clearing the flags is enough, as of() searches again before it reads an entry whose flag is
    // false.
    known_.fill(false);
    numSystems_ = state.numSystems;
    torusMap_ = state.options.torusMap;
    for (size_t n = 1; n <= count; ++n) {
        places_[2 * n] = state.systems[n].x;
        places_[2 * n + 1] = state.systems[n].y;
    }
}

const NearestFour& NearestSystems::of(const Game& game, int16_t system) {
    // Must come before known_ is read, or a result from an earlier map could be returned. The
    // returned reference points into nearest_, so a later call after a map change can overwrite
    // what it refers to.
    keepOnlyForMapOf(game.state);
    const auto index = static_cast<size_t>(system);
    if (!known_[index]) {
        nearest_[index] = findNearestSystems(game, system);
        known_[index] = true;
    }
    return nearest_[index];
}

}  // namespace korvane
