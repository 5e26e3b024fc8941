// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/converter.h"

#include "admin/save_fields.h"
#include "admin/save_file.h"
#include "core/input.h"
#include "core/report.h"
#include "core/years.h"

namespace korvane {

int16_t readYear(Game& game) {
    char line[7];
    const int16_t count = readLine(game, line, 6);
    int32_t value = 0;
    for (int i = 0; i < count; ++i) {
        if (line[i] < '0' || line[i] > '9') return 0;
        value = value * 10 + (line[i] - '0');
    }
    // The years count on to 65535 (the year word read round its circle);
    // no game year lies above that: such an entry is not a year, like a letter.
    return value > 65535 ? 0 : yearsAfter(0, value);
}

bool yearAgrees(int16_t entered, int16_t stored) {
    // On the circle of the year word, as the game counts its years: a game
    // in year 32767 or 65535 is as near to its entry as any other.
    const int32_t apart = yearsBetween(entered, stored);
    return apart > -3 && apart < 3;
}

int runConverter(Game& game) {
    // The file is read whole but not yet judged: in the other byte order its
    // values make no sense until they are swapped.
    if (loadGameScreen(game, LoadFor::Converter) == 1) return 1;

    ReportScreen dialogue(game, ReportFrame::ScreenOnly);
    dialogue.screen("\n Dieses Programm konvertiert die DTA-Dateien\n");
    dialogue.screen("\n der Korvaneversion " KORVANE_VERSION " für den Rechner,\n");
    dialogue.screen("\n auf dem es jeweils lauffähig ist.\n");
    dialogue.screen("\n\n In welchem Jahr (Spielrunde) befindet sich das Spiel : ");
    const int16_t entered = readYear(game);
    dialogue.screen("\n");

    GameState& state = game.state;
    const bool agreesAsStored = yearAgrees(entered, state.year);
    const bool validAsStored = savedFieldsValid(state);
    if (agreesAsStored && validAsStored) {
        dialogue.screen("\n\n Die DTA-Datei hat bereits das richtige Format für diesen Rechner!\n");
        dialogue.waitForKey();
        return 0;
    }

    // A year that reads the same in both orders (year 0, say) cannot tell the
    // orders apart; the values can, so a file that is valid only swapped is
    // converted. The converter never writes a file the game would refuse.
    swapSaveData(state);
    const bool validSwapped = savedFieldsValid(state);
    if (yearAgrees(entered, state.year) && validSwapped) {
        // A conversion that could not be saved is a failure to whoever runs it.
        return saveGameScreen(game) ? 0 : 1;
    }

    if (!validAsStored && !validSwapped) {
        // No year can help a file whose values fit neither byte order.
        printFileMessage(game, SAVE_FILE_NAME, "Datei ist beschädigt!");
        dialogue.waitForKey();
        return 1;
    }
    dialogue.screen("\n\n Falsche Jahreszahl!\n");
    dialogue.waitForKey();
    return 0;
}

}  // namespace korvane
