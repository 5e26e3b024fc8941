// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/saved_game_watch.h"

#include <gtest/gtest.h>

#include "admin/save_file.h"
#include "support/answering_console.h"
#include "support/memory_files.h"
#include "support/memory_printer.h"
#include "support/scripted_random.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// The game on the watched files, as the browser build runs it.
struct WatchedGame {
    test::AnsweringConsole console;
    test::MemoryPrinter printer;
    test::ScriptedRandom random;
    test::MemoryFiles files;
    SavedGameWatch watch{files};
    Game game{console, printer, random, watch};

    WatchedGame() { watch.follow(&game.state); }
};

TEST(SavedGameWatch, TellsAChangeSinceTheLastSaveOrLoadFromTheSaveItself) {
    WatchedGame play;
    EXPECT_FALSE(play.watch.unsaved()) << "before there is a universe";

    test::setUpUniverse(play.game.state, 2, 16);
    EXPECT_TRUE(play.watch.unsaved()) << "a new universe, never saved";

    ASSERT_TRUE(writeSaveFile(play.game, SAVE_FILE_NAME));
    EXPECT_FALSE(play.watch.unsaved()) << "right after the save";

    play.game.state.systems[3].ships += 1;
    EXPECT_TRUE(play.watch.unsaved()) << "a ship more than saved";
    play.game.state.systems[3].ships -= 1;
    EXPECT_FALSE(play.watch.unsaved()) << "the state as saved again";

    // What is not saved is no change: the options stay out of the file.
    play.game.state.options.torusMap = 1;
    EXPECT_FALSE(play.watch.unsaved());

    // A save that failed, on a full disk or in its last step, leaves the
    // game unsaved.
    play.game.state.year += 1;
    play.files.diskSpace(100);
    EXPECT_FALSE(writeSaveFile(play.game, SAVE_FILE_NAME));
    EXPECT_TRUE(play.watch.unsaved());
    play.files.diskSpace(1 << 20);
    play.files.failCall(test::FileCall::Commit, 1, -1);
    EXPECT_FALSE(writeSaveFile(play.game, SAVE_FILE_NAME));
    EXPECT_TRUE(play.watch.unsaved());

    // A game loaded whole is as saved; the file of another game loaded
    // into this one is what it now holds.
    WatchedGame other;
    test::setUpUniverse(other.game.state, 3, 26);
    other.files.files = play.files.files;
    other.watch.follow(nullptr);
    ASSERT_EQ(readSaveFile(other.game, SAVE_FILE_NAME), 0);
    other.watch.follow(&other.game.state);
    EXPECT_FALSE(other.watch.unsaved()) << "right after the load";
    EXPECT_EQ(other.game.state.year, play.game.state.year - 1);

    // The save file removed at the end of a war by mail: the war is over,
    // and so is what there was to lose.
    other.game.state.year += 1;
    ASSERT_EQ(other.watch.remove(SAVE_FILE_NAME), 0);
    EXPECT_FALSE(other.watch.unsaved());
    other.watch.follow(nullptr);
    EXPECT_FALSE(other.watch.unsaved()) << "no game runs";
    other.watch.follow(&other.game.state);
    EXPECT_TRUE(other.watch.unsaved()) << "the next game, not saved";
}

TEST(SavedGameWatch, AFileReadShortOrAnotherFileIsNoSave) {
    WatchedGame play;
    test::setUpUniverse(play.game.state, 2, 16);
    ASSERT_TRUE(writeSaveFile(play.game, SAVE_FILE_NAME));
    const std::string whole = play.files.files[SAVE_FILE_NAME];

    // The first part of another game's save read and refused.
    play.game.state.year += 1;
    play.files.files[SAVE_FILE_NAME] = whole.substr(0, 129);
    EXPECT_LT(readSaveFile(play.game, SAVE_FILE_NAME), 0);
    EXPECT_TRUE(play.watch.unsaved());

    // Another file of the same bytes is not the save.
    play.files.files["KOPIE.DTA"] = whole;
    ASSERT_TRUE(writeSaveFile(play.game, "KOPIE.DTA"));
    EXPECT_TRUE(play.watch.unsaved());
}

}  // namespace
}  // namespace korvane
