// SPDX-License-Identifier: GPL-3.0-or-later
// The radiation storm, a fleet disaster that throws a fleet off course.
#pragma once

namespace korvane {

struct Game;

// Slot randomBelow(700 div fleetDisasterFactor): a fleet in it gets a new
// random target and arrives later by the travel time from its old target.
void radiationStormEvent(Game& game);

}  // namespace korvane
