// SPDX-License-Identifier: GPL-3.0-or-later
// The game context: the state and the four platform services the game uses.
#pragma once

#include "core/console.h"
#include "core/files.h"
#include "core/game_state.h"
#include "core/nearest_systems.h"
#include "core/printer.h"
#include "core/printer_notices.h"
#include "core/random.h"

namespace korvane {

struct Game {
    GameState state;
    Console& console;
    Printer& printer;
    RandomSource& random;
    FileSystem& files;
    // Derived from the map, not game data: kept across turns, checked against the map on every use.
    NearestSystems nearestSystems;
    // Tells the players on the console what the printer does.
    PrinterNotices printerNotices;

    Game(Console& c, Printer& p, RandomSource& r, FileSystem& f)
        : console(c), printer(p), random(r), files(f), printerNotices(c) {
        printer.watchWith(&printerNotices);
    }
    ~Game() { printer.watchWith(nullptr); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
};

}  // namespace korvane
