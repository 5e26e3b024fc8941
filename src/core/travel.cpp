// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/travel.h"

#include <cmath>
#include <cstdlib>

#include "core/game.h"
#include "core/star_grid.h"

namespace korvane {

int16_t travelYears(const Game& game, int16_t from, int16_t to) {
    const StarSystem& a = systemAt(game.state, from);
    const StarSystem& b = systemAt(game.state, to);
    int dx = std::abs(a.x - b.x);
    int dy = std::abs(a.y - b.y);
    if (game.state.options.torusMap != 0) {
        // A difference of exactly half the map is left as it is.
        if (dx > 10) dx = 20 - dx;
        if (dy > 15) dy = 30 - dy;
    }
    const double d = std::sqrt(std::pow(dx * 1.0167, 2.0) + std::pow(dy / 1.1861, 2.0));
    return static_cast<int16_t>(d + 0.5);
}

}  // namespace korvane
