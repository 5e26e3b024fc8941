// SPDX-License-Identifier: GPL-3.0-or-later
// One page of the order sheets: what a player who plays by mail needs for
// his next turn, and a form for his orders, drawn on an A4 portrait page.
#pragma once

#include <cairo.h>
#include <cstdint>

#include "core/game.h"

namespace korvane::prnconv {

// Draws the whole order sheet of `player` (a slot 1..9) from the current
// page of cr on, in points on A4 portrait pages, with PRINTOUT_FONT: its
// first page with the game year of the coming turns, the player's name, his
// systems with their shipyards and ships, his fleets in flight, the star map
// as the printed maps show it (his own systems shaded, the rogue star where
// K shows it), the form for fleet orders and shipyard destructions and the
// list of the sheet's pages; then, each page begun with cairo_show_page,
// the tables of order_sheet_tables.h. Of the other powers it shows only what
// the player sees at his turn. Does not end the last page; returns the
// number of pages drawn.
int drawOrderSheet(cairo_t* cr, const korvane::Game& game, int16_t player);

// The game year of the coming turns, as the turn screens show it: a save
// holds the year its turns are played in.
int32_t orderSheetYear(const korvane::GameState& state);

}  // namespace korvane::prnconv
