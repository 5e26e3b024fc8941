#include "convert/converter.h"

#include "admin/save_file.h"
#include "core/input.h"
#include "core/report.h"

namespace korvane {

int16_t readYear(Game& game) {
    char line[7];
    const int16_t count = readLine(game, line, 6);
    int32_t value = 0;
    for (int i = 0; i < count; ++i) {
        if (line[i] < '0' || line[i] > '9') return 0;
        value = value * 10 + (line[i] - '0');
    }
    // No game year lies above 32767: such an entry is not a year, like a letter.
    return value > 32767 ? 0 : static_cast<int16_t>(value);
}

void swapWordBytes(int16_t& word) {
    const auto bits = static_cast<uint16_t>(word);
    word = static_cast<int16_t>(static_cast<uint16_t>((bits & 0xFF) << 8 | bits >> 8));
}

void swapSaveData(GameState& state) {
    swapWordBytes(state.year);
    swapWordBytes(state.numSystems);
    swapWordBytes(state.numPlayers);
    swapWordBytes(state.mingHoldings);
    for (PlayerStatus& status : state.playerStatus) swapWordBytes(status);
    for (FleetMovement& fleet : state.fleets) {
        swapWordBytes(fleet.active);
        swapWordBytes(fleet.arrivalYear);
        swapWordBytes(fleet.owner);
        swapWordBytes(fleet.target);
        swapWordBytes(fleet.ships);
    }
    for (StarSystem& system : state.systems) {
        swapWordBytes(system.x);
        swapWordBytes(system.y);
        swapWordBytes(system.owner);
        swapWordBytes(system.shipyards);
        swapWordBytes(system.ships);
    }
    swapWordBytes(state.rogueStar.active);
    swapWordBytes(state.rogueStar.x);
    swapWordBytes(state.rogueStar.y);
    swapWordBytes(state.rogueStar.dx);
    swapWordBytes(state.rogueStar.dy);
}

bool yearAgrees(int16_t entered, int16_t stored) {
    // Both bounds wrap around in 16 bits, as the game's numbers do.
    const auto low = static_cast<int16_t>(entered - 3);
    const auto high = static_cast<int16_t>(entered + 3);
    return low < stored && stored < high;
}

namespace {

void finish(Game& game, const char* text) {
    game.console.printText(text);
    game.console.printText(KEY_PROMPT);
    waitForAnyKey(game);
}

}  // namespace

int runConverter(Game& game) {
    // The file is read whole but not yet judged: in the other byte order its
    // values make no sense until they are swapped.
    if (loadGameScreen(game, LoadFor::Converter) == 1) return 1;

    Console& console = game.console;
    console.clearScreen();
    console.printText("\n Dieses Programm konvertiert die DTA-Dateien\n");
    console.printText("\n der Korvaneversion " KORVANE_VERSION " für den Rechner,\n");
    console.printText("\n auf dem es jeweils lauffähig ist.\n");
    console.printText("\n\n In welchem Jahr (Spielrunde) befindet sich das Spiel : ");
    const int16_t entered = readYear(game);
    console.printText("\n");

    GameState& state = game.state;
    const bool agreesAsStored = yearAgrees(entered, state.year);
    const bool validAsStored = savedFieldsValid(state);
    if (agreesAsStored && validAsStored) {
        finish(game, "\n\n Die DTA-Datei hat bereits das richtige Format für diesen Rechner!\n");
        return 0;
    }

    // A year that reads the same in both orders (year 0, say) cannot tell the
    // orders apart; the values can, so a file that is valid only swapped is
    // converted. The converter never writes a file the game would refuse.
    swapSaveData(state);
    const bool validSwapped = savedFieldsValid(state);
    if (yearAgrees(entered, state.year) && validSwapped) {
        saveGameScreen(game);
        return 0;
    }

    if (!validAsStored && !validSwapped) {
        // No year can help a file whose values fit neither byte order.
        printFileMessage(game, SAVE_FILE_NAME, "Datei ist beschädigt!");
        console.printText(KEY_PROMPT);
        waitForAnyKey(game);
        return 1;
    }
    finish(game, "\n\n Falsche Jahreszahl!\n");
    return 0;
}

}  // namespace korvane
