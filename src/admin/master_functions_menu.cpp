// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/master_functions_menu.h"

#include "admin/rename_player_menu.h"
#include "core/game.h"
#include "core/input.h"

namespace korvane {
namespace {

// Runs a key loop that edits the game's options in place: a pass draws the current values, reads a
// key from 0 to 4 and acts on it. The screen is drawn from game.state.options again after a
// change, so the new value itself is the confirmation. The factors come from a second prompt, and
// renaming runs its own loop before control returns here.
void showMasterFunctions(Game& game) {
    const GameOptions& options = game.state.options;
    Console& console = game.console;
    console.clearScreen();
    console.printText("\n 0 : zurück zum Spiel!\n");
    console.printText("\n 1 : Wahrscheinlichkeit der Naturkatastrophen (");
    console.print("%d) für eine Runde erhöhen.\n", options.disasterFactor);
    console.printText("\n 2 : Wahrscheinlichkeit der Flottenkatastrophen (");
    console.print("%d) für eine Runde erhöhen.\n", options.fleetDisasterFactor);
    console.printText("\n 3 : Spielernamen verändern.\n");
    console.printText(options.torusMap == 1 ? "\n 4 : Torus-Karte ist aktiviert.\n"
                                            : "\n 4 : Normale Karte mit Rand.\n");
    console.printText("\n\n\n Bitte Taste 0 bis 4 drücken : ");
}

// A factor is set, not added; 0 is refused like any other key.
int16_t readFactor(Game& game) {
    game.console.printText("\n\n Bitte Faktor 1 bis 9 wählen : ");
    // Turns the digit character into its value: '7' - '0' gives 7.
    return static_cast<int16_t>(readKeyEchoFrom(game, "123456789") - '0');
}

}  // namespace

void masterFunctionsMenu(Game& game) {
    GameOptions& options = game.state.options;
    for (;;) {
        showMasterFunctions(game);
        switch (readKeyEchoFrom(game, "01234")) {
            case '0':
                return;
            case '1':
                options.disasterFactor = readFactor(game);
                break;
            case '2':
                options.fleetDisasterFactor = readFactor(game);
                break;
            case '3':
                renamePlayerMenu(game);
                break;
            default:
                // Only key 4 is left for this case. Any value but 1 counts as the map with edges,
                // so 1 becomes 0 and 0 becomes 1.
                options.torusMap = options.torusMap == 1 ? 0 : 1;
                break;
        }
    }
}

}  // namespace korvane
