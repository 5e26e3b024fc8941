// SPDX-License-Identifier: GPL-3.0-or-later
// The space battle over a system: fought ship by ship and shown live on one
// screen line.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "core/report.h"

namespace korvane {

// The defender's edge in one step of a battle of a attacking against d
// defending ships: the ratio of the two fleets (each plus one) weighted by
// 2.0, for the defender when he has at least as many ships, against him
// otherwise; each side's ships / 100 * 2.0 count for their side; clamped to
// -25..25. A step costs the attacker a ship when randomBelow(100) + edge
// reaches 50.
double defenderEdge(int16_t attackerShips, int16_t defenderShips);

// The live line of a battle: the pause, then the line that overwrites the
// previous one. The asterisk follows the count of the side that has just lost
// a ship (the attacker when roll >= 50).
void showBattleLine(Game& game, PlayerId attacker, PlayerId defender, int16_t attackerShips, int16_t defenderShips,
                    double roll);

// Fights the battle of an arrived fleet against the ships of its target,
// continuing the attack report on screen and printer, and ends with the
// result report and its key wait. The fleet's slot is freed; the winner holds
// the target with the ships he has left.
void fightSpaceBattle(Game& game, ReportScreen& report, FleetMovement& fleet);

}  // namespace korvane
