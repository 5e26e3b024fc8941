// SPDX-License-Identifier: GPL-3.0-or-later
// One page of the order sheets: what a player who plays by mail needs for
// his next turn, and a form for his orders, drawn on an A4 portrait page.
#pragma once

#include <cairo.h>
#include <cstdint>

#include "core/game_state.h"

namespace korvane::prnconv {

// Draws the whole order sheet of `player` (a slot 1..9) on the current page of
// cr, in points on an A4 portrait page, with PRINTOUT_FONT; does not end the
// page. The sheet holds the game year of the coming turns, the player's name,
// his systems with their shipyards and ships, his fleets in flight, the star
// map as the printed maps show it (his own systems shaded) and the form for
// fleet orders and shipyard destructions. Of the other powers it shows only
// what is public: where the systems stand, and no ships or shipyards at all.
void drawOrderSheetPage(cairo_t* cr, const korvane::GameState& state, int16_t player);

// The game year of the coming turns, as the turn screens show it: a save
// holds the year its turns are played in.
int32_t orderSheetYear(const korvane::GameState& state);

}  // namespace korvane::prnconv
