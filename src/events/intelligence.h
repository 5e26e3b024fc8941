// SPDX-License-Identifier: GPL-3.0-or-later
// The two intelligence reports, which change nothing: the spy service on one
// of Ming's systems and the space surveillance on one fleet in flight.
#pragma once

namespace korvane {

struct Game;

// A random system; if it is Ming's, with a chance of 3 in 10 its shipyards
// and ships are revealed.
void spyServiceEvent(Game& game);

// Slot randomBelow(500 div fleetDisasterFactor); a fleet in it is revealed
// with its ships, target and arrival year, but not its owner.
void spaceSurveillanceEvent(Game& game);

}  // namespace korvane
