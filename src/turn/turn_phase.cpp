// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/turn_phase.h"

#include <cstddef>

#include "core/console.h"
#include "core/game.h"
#include "core/input.h"
#include "core/random.h"
#include "core/report.h"
#include "turn/computer_player.h"
#include "turn/distance_table.h"
#include "turn/fleet_list.h"
#include "turn/fleet_order.h"
#include "turn/scoreboards.h"
#include "turn/shipyard_destruction.h"
#include "turn/star_map_screen.h"

namespace korvane {
namespace {

// Returns a reference, so the same call reads and sets the flag: 1 while the slot has still to
// move, 0 otherwise. The slot is not checked and must lie in 0 to PLAYER_SLOTS - 1.
int16_t& pendingOf(GameState& state, PlayerId slot) { return state.turnPending[static_cast<std::size_t>(slot)]; }

// Overwrites every flag, whatever an earlier year left there, and returns how many are set. The
// turn loop counts this number down, so it must agree with the flags.
int16_t markPresentSlots(GameState& state) {
    int16_t pending = 0;
    for (PlayerId slot = 0; slot < PLAYER_SLOTS; ++slot) {
        pendingOf(state, slot) = state.playerStatus[static_cast<std::size_t>(slot)] != STATUS_ABSENT ? 1 : 0;
        pending = static_cast<int16_t>(pending + pendingOf(state, slot));
    }
    return pending;
}

// Draws over all eleven slots until a pending one comes, so that every
// pending slot is equally likely.
PlayerId drawPendingSlot(Game& game) {
    // Ends only if at least one flag is set; the caller makes sure of that by drawing only while
    // its count is above 0. With 3 slots of 11 pending, a draw hits about every fourth time.
    for (;;) {
        const PlayerId slot = randomBelow(game, PLAYER_SLOTS);
        if (pendingOf(game.state, slot) != 0) return slot;
    }
}

// Only prints the choices. A new command also needs its key in readMenuKey and its case in
// playerMenu, or pressing it does nothing.
void drawMenu(Game& game, PlayerId player) {
    Console& console = game.console;
    console.clearScreen();
    printYearHeader(game);
    console.print(" %s\n", playerName(game.state, player));
    console.printText("\n Esc   : Anzeigetafel darstellen\n");
    console.printText(" A     : aktuelle Anzeigetafel\n");
    console.printText(" L     : Entfernungstabelle\n");
    console.printText(" F     : Flottenbewegungen\n");
    console.printText(" K     : Sternenkarte darstellen\n");
    console.printText(" Space : Zug eingeben\n");
    console.printText(" U     : unsichtbare Zugeingabe\n");
    console.printText(" Z     : Werftanlagen zerstören\n");
    console.printText(" B     : Eingabe beenden\n");
}

// The menu keys in either case; every other key is ignored.
int readMenuKey(Game& game) {
    // The string is split after the escape because a and A are hexadecimal digits: written in one
    // piece, they would be read as part of the \x1b code.
    const int key = readKeyFrom(game,
                                "\x1b"
                                "aAlLfFkK uUzZbB");
    // Folds small letters to capitals, so the menu's switch needs one case per letter: z is 122 -
    // 97 + 65 = 90, which is Z. Esc and Space lie outside a to z and pass unchanged.
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

}  // namespace

void runTurnPhase(Game& game) {
    GameState& state = game.state;
    // A saved game can hold a year with nobody left to move (Ming and the
    // last player fell in the same year): then there is nothing to draw for.
    int16_t pending = markPresentSlots(state);
    while (pending > 0) {
        const PlayerId slot = drawPendingSlot(game);
        // Flag and count go down together, before the turn is played. If only the count fell, a
        // slot could be drawn twice; if only the flag fell, the last draw would never end.
        pendingOf(state, slot) = 0;
        --pending;
        // An absent slot never gets here, as its flag stays 0. Every status other than the
        // computer's leads to the menu.
        if (state.playerStatus[static_cast<std::size_t>(slot)] == STATUS_COMPUTER) {
            computerTurn(game, slot);
        } else {
            playerMenu(game, slot);
        }
    }
}

// The menu is drawn afresh on each pass, because the commands write over the screen. Only B leaves
// the loop, so a person may give several orders in one turn.
void playerMenu(Game& game, PlayerId player) {
    for (;;) {
        drawMenu(game, player);
        switch (readMenuKey(game)) {
            case KEY_ESCAPE:
                showYearStartScoreboard(game);
                break;
            case 'A':
                showCurrentScoreboard(game, player);
                break;
            case 'L':
                distanceTable(game);
                break;
            case 'F':
                showFleetMovements(game, player);
                break;
            case 'K':
                showStarMap(game);
                break;
            case ' ':
                enterFleetOrder(game, player, false);
                break;
            case 'U':
                enterFleetOrder(game, player, true);
                break;
            case 'Z':
                orderShipyardDestruction(game, player);
                break;
            case 'B':
                return;
            default:
                break;
        }
    }
}

}  // namespace korvane
