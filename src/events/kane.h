// SPDX-License-Identifier: GPL-3.0-or-later
// Kane's flagship: a legendary raider passes through one star system.
#pragma once

namespace korvane {

struct Game;

// In 1 of (20 div disasterFactor) years Kane comes to a random system (a
// pirate one only with 2 ships or more): he takes a tenth of the ships of a
// player or the pirates, or wipes out a system of Ming's, whose shipyards
// then move to other systems.
void kaneEvent(Game& game);

}  // namespace korvane
