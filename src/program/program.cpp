// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/program.h"

#include "admin/save_file.h"
#include "program/closing_texts.h"
#include "core/console_helpers.h"
#include "core/game.h"
#include "core/input.h"
#include "program/title.h"
#include "program/universe.h"
#include "year/year_loop.h"

namespace korvane {
namespace {

// Load the saved game or create a new universe; a failed load may be tried
// again as often as the players wish.
void loadOrCreate(Game& game) {
    Console& console = game.console;
    console.printText("\n Wollen Sie ein altes Spiel laden,");
    console.printText(" oder ein neues Spiel beginnen (L/N)?\n");
    const int choice = readKeyFrom(game, "lLnN");
    if (choice == 'n' || choice == 'N') {
        createUniverse(game);
        return;
    }
    while (loadGameScreen(game) != 0) {
        console.clearScreen();
        console.printText("\n Wollen Sie es noch einmal versuchen : 1\n");
        console.printText("\n Oder ein neues Spiel beginnen       : 0\n");
        if (readKeyFrom(game, "10") == '0') {
            createUniverse(game);
            return;
        }
    }
}

bool warGoesOn(const GameState& state) {
    return state.numPlayers > 0 && (state.numPlayers > 1 || state.mingHoldings > 0);
}

}  // namespace

int runProgram(Game& game) {
    startUpConsole(game);
    game.console.clearScreen();
    showTitleScreen(game);
    game.console.printText("\n");
    game.console.clearScreen();
    loadOrCreate(game);

    // At least one year always runs, also after loading a decided game.
    do {
        runYear(game);
    } while (warGoesOn(game.state));

    const GameState& state = game.state;
    if (state.numPlayers == 0 && state.mingHoldings > 0) {
        showMingClosingText(game);
    } else if (state.mingHoldings == 0 && state.numPlayers > 0) {
        showWinnerClosingText(game);
    }
    restoreCursor(game);
    game.console.clearScreen();
    return 0;
}

}  // namespace korvane
