// SPDX-License-Identifier: GPL-3.0-or-later
// The printed star maps: up to nine identical paper copies of the universe.
#pragma once

namespace korvane {

struct Game;

// Asks how many copies to print, tests the printer (retry or give up) and
// prints them: each copy shows every system's number at its place and the
// rogue star while it is in the universe, but no owners.
void printStarMaps(Game& game);

}  // namespace korvane
