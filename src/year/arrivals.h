// SPDX-License-Identifier: GPL-3.0-or-later
// The arrival of fleets: reinforcement, retreat, conquest and space battle.
#pragma once

#include "core/game.h"

namespace korvane {

// Handles every fleet whose arrival year has come, slot 0 upwards: a fleet at
// a system of its owner reinforces it (up to 9999 ships; the surplus vanishes
// in a space warp), a fleet at anybody else's system attacks it. A
// person-played attacker may retreat to one of his systems unless the
// defender, if a person with ships there, insists on the fight; an empty
// system is taken without a fight; otherwise the space battle decides.
void processArrivals(Game& game);

}  // namespace korvane
