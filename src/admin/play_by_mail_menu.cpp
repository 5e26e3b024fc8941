// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/play_by_mail_menu.h"

#include "admin/master_functions_menu.h"
#include "core/game.h"
#include "core/input.h"
#include "core/printer_helpers.h"

namespace korvane {
namespace {

// Draws the two play-by-mail settings, reads a key and changes game.state.options directly, over
// and over until the key 0. Switching the mode on depends on the printer, while the reinforcement
// reports simply toggle. The print mode also guards the way into the master functions, which
// return to this loop when they are left.
void showPlayByMailMenu(Game& game) {
    const GameOptions& options = game.state.options;
    const bool printMode = options.printMode == 1;
    Console& console = game.console;
    console.clearScreen();
    console.printText("\n 0 : zurück zum Spiel!\n");
    console.printText("\n 1 : Play-By-Mail-Modus ");
    console.printText(printMode ? "(ist eingeschaltet).\n" : "(ist ausgeschaltet).\n");
    console.printText("\n 2 : Vom Computer getätigte Verstärkungen werden ");
    console.printText(options.showComputerReinforcements == 1 ? "angezeigt.\n" : "nicht angezeigt.\n");
    console.printText("\n 3 : Masterfunktionen (nur im Play-By-Mail-Modus möglich).\n");
    // Only the prompt depends on the mode; the keys that are read stay the same.
    console.printText(printMode ? "\n\n\n Bitte Taste 0 bis 3 drücken : " : "\n\n\n Bitte Taste 0 bis 2 drücken : ");
}

// Off at once; on only while the printer can take the year's printout.
void switchPrintMode(Game& game) {
    GameOptions& options = game.state.options;
    // Switching off comes first, so the printer is not asked and a printer that is not ready
    // cannot keep the mode on.
    if (options.printMode == 1) {
        options.printMode = 0;
    } else if (printerReady(game)) {
        options.printMode = 1;
    } else {
        game.console.printText("\n");
        game.console.printText("\n Mit dem Drucker stimmt etwas nicht!\n");
        // Holds the message until a key comes, since the menu loop clears the screen next.
        waitForAnyKey(game);
    }
}

}  // namespace

void playByMailMenu(Game& game) {
    GameOptions& options = game.state.options;
    for (;;) {
        showPlayByMailMenu(game);
        // Key 3 is taken in both modes; while the mode is off it does nothing.
        switch (readKeyEchoFrom(game, "0123")) {
            case '0':
                return;
            case '1':
                switchPrintMode(game);
                break;
            case '2':
                options.showComputerReinforcements = options.showComputerReinforcements == 1 ? 0 : 1;
                break;
            default:
                // Key 3 is the only one left here. With the mode off the loop just draws the menu
                // again.
                if (options.printMode == 1) masterFunctionsMenu(game);
                break;
        }
    }
}

}  // namespace korvane
