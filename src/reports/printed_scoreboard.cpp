// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/printed_scoreboard.h"

#include <cstddef>
#include <cstdint>

#include "core/game.h"
#include "core/printed_texts.h"
#include "core/printer_helpers.h"
#include "core/star_grid.h"

namespace korvane {
namespace {

// A blank and 78 dashes.
void printRule(Game& game) {
    printerText(game, SCOREBOARD_RULE);
    printerNewLine(game);
}

// One line per system: the owner's padded name, the system number and, for a
// player, its shipyards and ships; Ming and the pirates keep theirs hidden.
void printSystemLine(Game& game, PlayerId slot, int16_t number) {
    const StarSystem& system = systemAt(game.state, number);
    printerText(game, " ");
    printerPaddedName(game, playerName(game.state, slot));
    printerText(game, SCOREBOARD_SYSTEM_FIELD);
    printerRightAligned(game, number, 2);
    printerText(game, SCOREBOARD_SHIPYARDS_FIELD);
    // A "?" stands in the columns of the hidden numbers.
    const bool hidden = slot == PLAYER_MING || slot == PLAYER_PIRATES;
    if (hidden) {
        printerText(game, " ?");
    } else {
        printerRightAligned(game, system.shipyards, 2);
    }
    printerText(game, SCOREBOARD_SHIPS_FIELD);
    if (hidden) {
        printerText(game, "   ?");
    } else {
        printerRightAligned(game, system.ships, 4);
    }
    printerNewLine(game);
}

void printBlock(Game& game, PlayerId slot) {
    const GameState& state = game.state;
    bool holdsSystem = false;
    for (int16_t n = 1; n <= state.numSystems; ++n) {
        if (systemAt(state, n).owner != slot) continue;
        printSystemLine(game, slot, n);
        holdsSystem = true;
    }
    // Fleets in flight keep a power in the game but do not appear here.
    if (!holdsSystem) {
        printerText(game, " ");
        printerText(game, playerName(state, slot));
        printerText(game, SCOREBOARD_NO_BASE);
        printerNewLine(game);
    }
    printRule(game);
}

}  // namespace

void printScoreboard(Game& game) {
    printerNewLine(game);
    printerNewLine(game);
    printerText(game, SCOREBOARD_HEADING);
    printerNewLine(game);
    printerText(game, SCOREBOARD_UNDERLINE);
    printerNewLine(game);
    printRule(game);
    for (PlayerId slot = 0; slot < PLAYER_SLOTS; ++slot) {
        if (game.state.playerStatus[static_cast<std::size_t>(slot)] == STATUS_ABSENT) continue;
        printBlock(game, slot);
    }
}

}  // namespace korvane
