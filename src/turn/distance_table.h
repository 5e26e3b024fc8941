// SPDX-License-Identifier: GPL-3.0-or-later
// The distance table: the travel times in years ("Lichtjahre") from one
// chosen system to all others, on screen or on the printer.
#pragma once

namespace korvane {

struct Game;

// The turn menu's table: on screen, or in play-by-mail mode on screen or
// paper as the player chooses.
void distanceTable(Game& game);

// Asks for the source system and shows the table of all systems with their
// owners; then any key.
void showDistanceTable(Game& game);

// Asks for the source system and prints the travel time to every other
// system; returns without a wait.
void printDistanceTable(Game& game);

}  // namespace korvane
