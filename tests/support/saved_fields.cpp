// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/saved_fields.h"

#include <gtest/gtest.h>

#include "admin/save_file.h"
#include "support/known_state.h"
#include "support/test_game.h"

namespace korvane::test {

// Runs the game's own save writer on a state and hands the outcome to tests. The path through
// saveFileBytes works in a throwaway game with memory files, while saveKnownState writes through
// the caller's FileSystem and returns the transcript unchecked. Loaded and expected states are
// then compared field by field.
std::string saveFileBytes(const GameState& state) {
    TestGame t;
    t.state() = state;
    writeSaveFile(t.game, SAVE_FILE_NAME);
    // A non-fatal check, as ASSERT_EQ cannot be used in a function that returns a value; the
    // lookup below still runs after a failure.
    EXPECT_EQ(t.console.transcript(), "") << "the save reported a problem";
    const auto file = t.files.files.find(SAVE_FILE_NAME);
    // If nothing was stored under the name, the result is an empty string.
    return file == t.files.files.end() ? std::string() : file->second;
}

std::string knownStateBytes(int16_t year) {
    GameState state;
    fillKnownState(state);
    // Set after the fill, so the caller's year wins whatever the fill stored.
    state.year = year;
    return saveFileBytes(state);
}

std::string saveKnownState(FileSystem& files, const std::string& name, int16_t year) {
    ScriptedConsole console;
    MemoryPrinter printer;
    ScriptedRandom random;
    Game game(console, printer, random, files);
    fillKnownState(game.state);
    game.state.year = year;
    writeSaveFile(game, name.c_str());
    return console.transcript();
}

void expectSavedFieldsEqual(const GameState& actual, const GameState& expected) {
    EXPECT_EQ(actual.year, expected.year);
    EXPECT_EQ(actual.numSystems, expected.numSystems);
    EXPECT_EQ(actual.numPlayers, expected.numPlayers);
    EXPECT_EQ(actual.mingHoldings, expected.mingHoldings);
    EXPECT_EQ(actual.playerStatus, expected.playerStatus);
    EXPECT_EQ(actual.playerNames, expected.playerNames);
    // EXPECT_TRUE on the comparison reports only that the tables differ, without printing their
    // records.
    EXPECT_TRUE(actual.fleets == expected.fleets);
    EXPECT_TRUE(actual.systems == expected.systems);
    EXPECT_EQ(actual.rogueStar, expected.rogueStar);
}

}  // namespace korvane::test
