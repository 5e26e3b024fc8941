// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the game in the menu between years ends the program.
#include <gtest/gtest.h>

#include <string>

#include "admin/save_file.h"
#include "program/program.h"
#include "support/saved_fields.h"
#include "support/test_game.h"

namespace korvane {
namespace {

TEST(ProgramQuit, TheEndChosenInTheMenuShowsNoClosingTextAndKeepsTheSaveFile) {
    test::TestGame t;
    GameState saved;
    test::setUpUniverse(saved, 2, 16);
    saved.year = 3;
    const std::string file = test::saveFileBytes(saved);
    t.files.files[SAVE_FILE_NAME] = file;
    // Title, load, its key prompt, then the menu of the loaded year: E J N.
    t.console.type("WL").keys({' '}).type("EJN");

    runProgram(t.game);

    EXPECT_EQ(t.console.keysLeft(), 0u);
    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(t.console.transcript().find("Enzyklop"), std::string::npos);
    EXPECT_EQ(t.console.text(), "");  // the screen cleared at the end
    EXPECT_TRUE(t.console.screen().cursorVisible());
    EXPECT_EQ(t.files.files[SAVE_FILE_NAME], file);
    EXPECT_EQ(t.files.calls(test::FileCall::Remove), 0);
}

}  // namespace
}  // namespace korvane
