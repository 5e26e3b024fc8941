// SPDX-License-Identifier: GPL-3.0-or-later
// Travel time of a fleet between two systems.
#pragma once

#include <cstdint>

namespace korvane {

struct Game;

// Whole years between systems from and to: the weighted distance on the map
// (a row step 1.0167, a column step 1 / 1.1861), rounded halves up; with the
// torus map both axes wrap around.
int16_t travelYears(const Game& game, int16_t from, int16_t to);

}  // namespace korvane
