// SPDX-License-Identifier: GPL-3.0-or-later
// The black hole, a fleet disaster that swallows some of a fleet's ships.
#pragma once

namespace korvane {

struct Game;

// Slot randomBelow(700 div fleetDisasterFactor): a fleet of 4 ships or more
// in it loses 0 or 2 up to all but 2 of its ships, never exactly 1.
void blackHoleEvent(Game& game);

}  // namespace korvane
