// SPDX-License-Identifier: GPL-3.0-or-later
// A game with scripted keys and draws, a memory printer and memory files.
#pragma once

#include "core/game.h"
#include "support/memory_files.h"
#include "support/memory_printer.h"
#include "support/scripted_console.h"
#include "support/scripted_random.h"

namespace korvane::test {

struct TestGame {
    ScriptedConsole console;
    MemoryPrinter printer;
    ScriptedRandom random;
    MemoryFiles files;
    Game game{console, printer, random, files};

    GameState& state() { return game.state; }
};

// A small universe for tests: systems in a regular pattern (system n at row
// (n - 1) / 5, column (n - 1) % 5 * 6), player n owning system n for n <= players, the rest
// Ming's; names "Spieler1".., "Ming", "Pirat"; statuses as a new game sets them.
void setUpUniverse(GameState& state, int16_t players, int16_t systems);

// Moves systems 1..numSystems to distinct cells of the map drawn from `random`.
void scatterSystems(GameState& state, SeededRandom& random);

}  // namespace korvane::test
