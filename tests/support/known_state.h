// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed game state some years into a war, built the same way on every
// machine: the save file tests and the test across byte orders use it.
#pragma once

#include "core/game_state.h"

namespace korvane::test {

// Year 5, 26 systems: players in every status, the pirates present, fleets
// in flight and freed slots with old values, systems at the limits the game
// can reach, a rogue star crossing, names with umlauts and of full length.
// Many words have two different non-zero bytes, so that a word written in
// the wrong byte order shows.
void fillKnownState(GameState& state);

}  // namespace korvane::test
