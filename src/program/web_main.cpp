// SPDX-License-Identifier: GPL-3.0-or-later
// korvane in the browser: the game on the page's terminal, with its save
// file and printer file in the browser's storage (the page mounts it as the
// working directory before the game starts).
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/clock_random.h"
#include "core/game.h"
#include "program/program.h"
#include "program/received_save.h"
#include "program/saved_game_watch.h"
#include "web/fresh_files.h"
#include "web/page_bridge.h"
#include "web/storage_files.h"
#include "web/storage_printer.h"

// Called by the page for a save file the player brings in: judges its
// bytes with the game's loader and writes the loader's message into
// `message` (an empty text when the game would load the file). Returns 0
// for a save the game takes, 1 otherwise. Runs while the game waits for a
// key and touches nothing of it.
extern "C" EMSCRIPTEN_KEEPALIVE int korvane_judge_save(const uint8_t* bytes, int size, char* message,
                                                       int messageSize) {
    const std::string verdict = korvane::judgeReceivedSave(bytes, size > 0 ? static_cast<size_t>(size) : 0);
    if (messageSize > 0) {
        const size_t length = std::min(verdict.size(), static_cast<size_t>(messageSize - 1));
        std::memcpy(message, verdict.data(), length);
        message[length] = '\0';
    }
    return verdict.empty() ? 0 : 1;
}

// Called by the page before its tab is closed: 1 while the game has changed
// since it was last saved or loaded, else 0. Runs while the game waits.
extern "C" EMSCRIPTEN_KEEPALIVE int korvane_game_unsaved(const korvane::SavedGameWatch* watch) {
    return watch != nullptr && watch->unsaved() ? 1 : 0;
}

int main() {
    korvane::PageConsole console;
    korvane::StoragePrinter printer(korvane::persistPageStorage);
    korvane::ClockRandom random;
    korvane::StorageFiles storage(korvane::persistPageStorage);
    korvane::FreshFiles fresh(storage, korvane::refreshPageStorage);
    korvane::SavedGameWatch files(fresh);
    korvane::tellPageOfSaveWatch(&files);
    // A page has no shell to go back to: a war that ends, or that the
    // players end, is followed by a new start of the game.
    for (;;) {
        korvane::Game game(console, printer, random, files);
        files.follow(&game.state);
        korvane::runProgram(game);
        // The players ended the war or saw it decided: nothing is left to lose.
        files.follow(nullptr);
        console.printText("\n Das Spiel ist beendet.\n\n Bitte eine Taste drücken : \n");
        console.readKey();
    }
}
