// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the loader: any bytes as KORVANE2.DTA. A refused file
// leaves the game state untouched, byte for byte; an accepted one is a game
// the program can go on with: several years of computer play, then its save
// loads again and saves to the same bytes.
#include <cstdint>
#include <string>

#include "admin/save_file.h"
#include "core/game.h"
#include "core/random.h"
#include "fuzz/fuzz_support.h"
#include "support/known_state.h"
#include "support/memory_files.h"
#include "year/year_loop.h"

namespace korvane::fuzz {
namespace {

constexpr int YEARS_OF_PLAY = 3;

bool warGoesOn(const GameState& state) {
    return state.numPlayers > 0 && (state.numPlayers > 1 || state.mingHoldings > 0);
}

std::string savedBytes(Game& game) {
    test::MemoryFiles files;
    Game saver(game.console, game.printer, game.random, files);
    saver.state = game.state;
    if (!writeSaveFile(saver, SAVE_FILE_NAME)) broken("a save into memory failed");
    return files.files.at(SAVE_FILE_NAME);
}

}  // namespace
}  // namespace korvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korvane;
    using fuzz::broken;
    fuzz::TypingConsole console;
    fuzz::SwallowingPrinter printer;
    SeededRandom random(static_cast<uint32_t>(size));
    test::MemoryFiles files;
    files.files[SAVE_FILE_NAME] = std::string(reinterpret_cast<const char*>(data), size);
    Game game(console, printer, random, files);
    test::fillKnownState(game.state);
    const GameState before = game.state;

    if (readSaveFile(game, SAVE_FILE_NAME) < 0) {
        if (!fuzz::sameState(game.state, before)) broken("a refused file changed the game state");
        return 0;
    }
    if (!savedFieldsValid(game.state)) broken("an accepted file holds values no game can have");

    // Every player is handed to the computer, as the menu's key C does.
    for (size_t p = 1; p <= 9; ++p) {
        if (game.state.playerStatus[p] == STATUS_PERSON) game.state.playerStatus[p] = STATUS_COMPUTER;
    }
    for (int year = 0; year < fuzz::YEARS_OF_PLAY && (year == 0 || fuzz::warGoesOn(game.state)); ++year) {
        runYear(game);
        if (!savedFieldsValid(game.state)) broken("a year of play left values the loader refuses");
    }

    const std::string saved = fuzz::savedBytes(game);
    test::MemoryFiles again;
    again.files[SAVE_FILE_NAME] = saved;
    Game loader(console, printer, random, again);
    if (readSaveFile(loader, SAVE_FILE_NAME) != 0) broken("the save of a game that was played does not load");
    if (fuzz::savedBytes(loader) != saved) broken("a loaded save does not save to the same bytes");
    return 0;
}
