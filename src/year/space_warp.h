// SPDX-License-Identifier: GPL-3.0-or-later
// The report of ships lost above the 9999 ceiling of a system.
#pragma once

#include <cstdint>

namespace korvane {

struct Game;

// "Raumkrümmung": the surplus of a system pushed over 9999 ships vanished.
void reportSpaceWarp(Game& game, int16_t system, int16_t surplus);

}  // namespace korvane
