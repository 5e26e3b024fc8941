// SPDX-License-Identifier: GPL-3.0-or-later
// The space quake: a natural disaster that destroys a share of the shipyards
// and ships of one system numbered 10 or higher.
#pragma once

namespace korvane {

struct Game;

// In 1 of (10 div disasterFactor) years: a random system 10..numSystems
// loses 1..100 % of its shipyards and 1..100 % of its ships; the destroyed
// shipyards move to other systems.
void spaceQuakeEvent(Game& game);

}  // namespace korvane
