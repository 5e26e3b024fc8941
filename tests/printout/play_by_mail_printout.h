// SPDX-License-Identifier: GPL-3.0-or-later
// Play-by-mail printouts made by the game itself, for the tests and the
// benchmark of prnconv: the real new-game dialogue and the real year loop
// with the printer in memory.
#pragma once

#include <string>

#include "core/game_state.h"

namespace korvane::test {

struct PlayByMailGame {
    // Every byte the game sent to the printer, as KORVANE.PRN would hold it.
    std::string printout;
    // The game as it stands after the last year, and the save written then
    // (empty when no year was played).
    GameState state;
    std::string save;
    // How many games the printout holds: a decided war is followed by a new universe.
    int games = 0;
};

// `years` play-by-mail years of games of nine computer-played players (one
// of them "Jörg", with the umlaut as its code-page-437 byte) on 26 systems,
// drawn from the game's generator seeded with `seed`. Each game begins as
// after a new universe, with one star map printed before its first year;
// play-by-mail mode is switched on in the menu before each game's first year.
PlayByMailGame playByMailGame(int years, unsigned seed);

// The printer bytes of playByMailGame(years, seed).
std::string playByMailPrintout(int years, unsigned seed);

}  // namespace korvane::test
