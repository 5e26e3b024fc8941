// SPDX-License-Identifier: GPL-3.0-or-later
// The press agency: a small fleet in flight defects to the power it was sent
// against, or, sent to reinforce its owner, is hijacked by pirates.
#pragma once

namespace korvane {

struct Game;

// Slot randomBelow(700 div fleetDisasterFactor): a fleet of 100 ships or
// fewer in it goes over to the owner of its target; a reinforcement of
// anybody but the pirates is taken by the pirates, who come into the game.
void pressAgencyEvent(Game& game);

}  // namespace korvane
