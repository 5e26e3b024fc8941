// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/year_end_save.h"

#include "admin/save_file.h"
#include "core/game.h"
#include "core/input.h"
#include "core/years.h"

namespace korvane {

// Holds the game at a prompt until W is pressed, then passes control to the save screen, which
// writes the file and shows the outcome.
void yearEndSave(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    console.printText("\n Im Play-By-Mail-Modus wird das Spiel nach jeder Runde\n");
    console.printText("\n abgespeichert. Bitte legen Sie die Diskette ein, auf\n");
    console.print("\n der das Jahr %d gespeichert werden soll und\n", shownYear(game.state.year));
    console.printText("\n drücken Sie dann die Taste W.\n\n ");
    // Both cases are accepted; the wait leaves time to change the disk.
    readKeyFrom(game, "wW");
    saveGameScreen(game);
}

}  // namespace korvane
