#include "program/closing_texts.h"

#include "admin/save_file.h"
#include "core/game.h"
#include "core/input.h"
#include "core/printer_helpers.h"

namespace korvane {
namespace {

// In play-by-mail mode the war is over for everybody: the printout gets a
// form feed and the saved game is removed (a missing file is no problem).
void finishPrintout(Game& game) {
    game.printer.send(PRINTER_FORM_FEED);
    game.printer.flush();
    game.files.remove(SAVE_FILE_NAME);
}

void waitForE(Game& game) {
    game.console.printText("\n Bitte Taste E drücken.\n");
    readKeyFrom(game, "eE");
}

}  // namespace

void showMingClosingText(Game& game) {
    Console& console = game.console;
    const int16_t year = game.state.year;
    console.clearScreen();
    console.printText("\n Auszug aus der Enzyklopädie des bekannten Universums, 03.08.");
    console.print("%d\n", year);
    console.print("\n\n Nach %d langen Jahren des Krieges ist es unserem", year);
    console.printText(" Admiral Ming");
    console.printText("\n nun gelungen, die Aufstände im bekannten Universum\n");
    console.printText(" niederzuschlagen.\n");
    console.printText(" Ming ist wieder unumschränkter Herrscher über alle\n");
    console.printText(" bewohnbaren Welten und bereit, jeden neuen Aufstand\n");
    console.printText(" im Keim zu ersticken.\n");
    console.printText("\n Aber glimmt da nicht schon wieder der Funke der\n");
    console.printText(" Unabhängigkeit in den Augen einiger Kolonisten?\n");
    console.printText("\n Man wird sehen, was die Zukunft bringt.\n\n\n\n\n");

    if (game.state.options.printMode != 0) {
        printerNewLine(game);
        printerNewLine(game);
        printerText(game, " Auszug aus der Enzyklopaedie des bekannten Universums,");
        printerText(game, " 03.08.");
        printerNumber(game, year);
        printerNewLine(game);
        printerText(game, " Nach ");
        printerNumber(game, year);
        printerText(game, " langen Jahren des Krieges ist es unserem Admiral Ming");
        printerNewLine(game);
        for (const char* line :
             {" nun gelungen, die Aufstaende im bekannten Universum", " niederzuschlagen.",
              " Ming ist wieder unumschraenkter Herrscher ueber alle",
              " bewohnbaren Welten und bereit, jeden neuen Aufstand", " im Keim zu ersticken.",
              " Aber glimmt da nicht schon wieder der Funke der", " Unabhaengigkeit in den Augen einiger Kolonisten?",
              " Man wird sehen, was die Zukunft bringt."}) {
            printerText(game, line);
            printerNewLine(game);
        }
        finishPrintout(game);
    }
    waitForE(game);
}

void showWinnerClosingText(Game& game) {
    Console& console = game.console;
    const int16_t year = game.state.year;
    const char* winner = playerName(game.state, game.state.winnerSlot);
    console.clearScreen();
    console.printText("\n Auszug aus der Enzyklopädie des bekannten Universums, ");
    console.print("03.08.%d\n", year);
    console.print("\n\n Nach %d langen Jahren des Krieges ist es unserem", year);
    console.print(" Admiral %s", winner);
    console.printText("\n nun gelungen, Ming den Schrecklichen und einige aufsässige");
    console.printText("\n Sternenreiche zu besiegen.\n");
    console.print(" %s ist jetzt unumschränkter Herrscher über alle\n", winner);
    console.printText(" bewohnbaren Welten.\n");
    console.printText("\n Eine lange Zeit des Friedens und der Ruhe ist zu erwarten.\n");
    console.printText("\n\n\n\n");

    if (game.state.options.printMode != 0) {
        printerNewLine(game);
        printerNewLine(game);
        printerText(game, " Auszug aus der Enzyklopaedie des bekannten Universums, ");
        printerText(game, "03.08.");
        printerNumber(game, year);
        printerNewLine(game);
        printerText(game, " Nach ");
        printerNumber(game, year);
        printerText(game, " langen Jahren des Krieges ist es unserem Admiral ");
        printerText(game, winner);
        printerNewLine(game);
        printerText(game, " nun gelungen, Ming den Schrecklichen und einige aufsaessige");
        printerNewLine(game);
        printerText(game, " Sternenreiche zu besiegen.");
        printerNewLine(game);
        printerText(game, " ");
        printerText(game, winner);
        printerText(game, " ist jetzt unumschraenkter Herrscher ueber alle");
        printerNewLine(game);
        printerText(game, " bewohnbaren Welten.");
        printerNewLine(game);
        printerText(game, " Eine lange Zeit des Friedens und der Ruhe ist zu erwarten.");
        printerNewLine(game);
        finishPrintout(game);
    }
    waitForE(game);
}

}  // namespace korvane
