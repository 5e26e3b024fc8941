// SPDX-License-Identifier: GPL-3.0-or-later
// The destruction of own shipyards: ships crashed onto them by order in the
// turn, the shipyards turning up again elsewhere, and in the year phase the
// report and the revolt that hands the system to Ming.
#pragma once

#include "core/game_state.h"

namespace korvane {

struct Game;

// The dialogue of the turn menu: which system, the price in ships, the
// confirmation. A confirmed order takes ships and shipyards at once, moves
// each destroyed shipyard to a drawn system and remembers the count for the
// year phase.
void orderShipyardDestruction(Game& game, PlayerId player);

// Before production: every system where shipyards were destroyed this year
// revolts and passes to Ming, with a report (also printed in play-by-mail
// mode) and a key.
void executeShipyardDestructions(Game& game);

}  // namespace korvane
