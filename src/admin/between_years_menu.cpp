// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/between_years_menu.h"

#include "admin/choose_player_menu.h"
#include "admin/play_by_mail_menu.h"
#include "admin/save_file.h"
#include "core/game.h"
#include "core/input.h"
#include "reports/star_maps.h"

namespace korvane {
namespace {

// Every key letter stands in column 39, under "beliebige Taste".
void showMenu(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    console.printText("\n Spielereingabe :                     beliebige Taste\n");
    console.printText(" Computer spielt für Spieler weiter : C\n");
    console.printText(" Spieler spielt wieder selbst :       Z\n");
    console.printText(" Play-By-Mail :                       P\n");
    console.printText(" Spiel abspeichern :                  S\n");
    console.printText(" Sternenkarte drucken :               D\n");
    console.printText(" Spiel beenden :                      E\n");
    console.printText("\n Bitte Taste drücken : ");
}

// The menu key in capitals; 0 for a key without a character code, which is
// taken whole so that its scan code cannot reach the turns as a key.
int readMenuKey(Game& game) {
    const int key = game.console.readKey();
    if (key == KEY_EXTENDED) {
        game.console.readKey();
        return 0;
    }
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

// True when the players end the game. Once the first question is answered
// with J there is no way back, except where the save they asked for failed:
// ending then would lose the game since the last save, so the menu comes
// back and they may free the disk and save again, or end without saving.
bool endGameDialogue(Game& game) {
    game.console.clearScreen();
    game.console.printText("\n Wollen Sie das Spiel wirklich beenden (J/N)?\n");
    if (!readYesNo(game)) return false;
    game.console.printText("\n Wollen Sie das Spiel vorher abspeichern (J/N)?\n");
    if (readYesNo(game) && !saveGameScreen(game)) return false;
    game.state.quitRequested = 1;
    return true;
}

}  // namespace

void betweenYearsMenu(Game& game) {
    for (;;) {
        showMenu(game);
        switch (readMenuKey(game)) {
            case 'C':
                choosePlayerMenu(game, ChooseMode::Computer);
                break;
            case 'Z':
                choosePlayerMenu(game, ChooseMode::Person);
                break;
            case 'P':
                playByMailMenu(game);
                break;
            case 'S':
                saveGameScreen(game);
                break;
            case 'D':
                game.console.clearScreen();
                printStarMaps(game);
                break;
            case 'E':
                if (endGameDialogue(game)) return;
                break;
            default:
                return;
        }
    }
}

}  // namespace korvane
