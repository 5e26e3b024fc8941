// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/received_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/save_file.h"
#include "support/known_state.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// The bytes of a save of the known war, as the game writes it.
std::string knownSave() {
    test::TestGame saver;
    test::fillKnownState(saver.state());
    EXPECT_TRUE(writeSaveFile(saver.game, SAVE_FILE_NAME));
    return saver.files.files.at(SAVE_FILE_NAME);
}

std::string judge(const std::string& bytes) {
    return judgeReceivedSave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(ReceivedSaveTest, TheGameLoaderJudgesASaveBroughtIn) {
    const std::string save = knownSave();
    ASSERT_EQ(save.size(), static_cast<size_t>(SAVE_FILE_SIZE));
    std::string damaged = save;
    damaged[2] = '\xF4';  // more systems than the map holds, in either byte order
    damaged[3] = '\x01';
    struct Case {
        const char* name;
        std::string bytes;
        std::string verdict;
    };
    const std::vector<Case> cases = {
        {"a save of the game", save, ""},
        {"damaged", damaged, " KORVANE2.DTA - Datei ist beschädigt!"},
        {"cut short", save.substr(0, SAVE_FILE_SIZE - 1), " KORVANE2.DTA - Datei ist nicht lang genug!"},
        {"empty", "", " KORVANE2.DTA - Datei ist nicht lang genug!"},
    };
    for (const Case& c : cases) EXPECT_EQ(judge(c.bytes), c.verdict) << c.name;
}

}  // namespace
}  // namespace korvane
