// SPDX-License-Identifier: GPL-3.0-or-later
// The save killed at random moments: a child process saves two games in
// turn as fast as it can and is killed with SIGKILL after a random wait,
// hundreds of times. After every kill the save file must be one of the two
// whole saves, loadable, and no file of the save may be left that a later
// save trips over. KORVANE_CRASH_KILLS sets the number of kills (500 unless
// told); the figures are printed at the end.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "admin/save_file.h"
#include "platform/posix_files.h"
#include "platform/temp_directory.h"
#include "support/known_state.h"
#include "support/memory_printer.h"
#include "support/saved_fields.h"
#include "support/scripted_console.h"
#include "support/scripted_random.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

GameState knownStateOfYear(int16_t year) {
    GameState state;
    test::fillKnownState(state);
    state.year = year;
    return state;
}

// Saves with the real files into the working directory; true when the save succeeded.
bool saveReal(const GameState& state) {
    test::ScriptedConsole console;
    test::MemoryPrinter printer;
    test::ScriptedRandom random;
    PosixFiles files;
    Game game(console, printer, random, files);
    game.state = state;
    return writeSaveFile(game, SAVE_FILE_NAME);
}

int16_t loadReal() {
    test::ScriptedConsole console;
    test::MemoryPrinter printer;
    test::ScriptedRandom random;
    PosixFiles files;
    Game game(console, printer, random, files);
    return readSaveFile(game, SAVE_FILE_NAME);
}

int killsWanted() {
    const char* text = std::getenv("KORVANE_CRASH_KILLS");
    const int kills = text != nullptr ? std::atoi(text) : 0;
    return kills > 0 ? kills : 500;
}

class WorkingDirectory {
public:
    explicit WorkingDirectory(const fs::path& path) : previous_(fs::current_path()) { fs::current_path(path); }
    ~WorkingDirectory() { fs::current_path(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    fs::path previous_;
};

TEST(SaveCrash, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewSaveWhole) {
    test::TempDirectory dir;
    WorkingDirectory inside(dir.path());
    const GameState older = knownStateOfYear(7);
    const GameState newer = knownStateOfYear(8);
    const std::string olderBytes = test::saveFileBytes(older);
    const std::string newerBytes = test::saveFileBytes(newer);
    ASSERT_TRUE(saveReal(older));

    std::mt19937 chance(20261220);
    std::uniform_int_distribution<int> waitMicroseconds(0, 4000);
    const int kills = killsWanted();
    int foundOlder = 0;
    int foundNewer = 0;
    int leftovers = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kills && !::testing::Test::HasFailure(); ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            const char go = 1;
            if (write(ready[1], &go, 1) != 1) _exit(3);
            for (unsigned round = 0;; ++round) {
                if (!saveReal(round % 2 == 0 ? newer : older)) _exit(2);
            }
        }
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicroseconds(chance)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child ended on its own: a save failed (status " << status << ")";

        const std::string file = test::readWholeFile(SAVE_FILE_NAME);
        if (file == olderBytes) {
            ++foundOlder;
        } else if (file == newerBytes) {
            ++foundNewer;
        } else {
            ADD_FAILURE() << "after kill " << kill << " the save file is neither save (" << file.size() << " bytes)";
        }
        EXPECT_EQ(loadReal(), 0) << "after kill " << kill;
    }
    // A file of the save may survive a kill only in the moment between its
    // naming and its rename; it never stands in a later save's way.
    for (const auto& entry : fs::directory_iterator(".")) {
        if (entry.path().filename() != SAVE_FILE_NAME) {
            ++leftovers;
            EXPECT_EQ(entry.path().filename().string().rfind("KORVANE2.DTA.neu-", 0), 0u) << entry.path();
        }
    }
    // A save after all the kills still works.
    EXPECT_TRUE(saveReal(older));
    EXPECT_EQ(test::readWholeFile(SAVE_FILE_NAME), olderBytes);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "save crash test: %d kills in %.1f s: old save %d times, new save %d times, %d files of the save left\n", kills,
        seconds, foundOlder, foundNewer, leftovers);
    // Both outcomes occur, or the kills did not land in the middle of saving.
    EXPECT_GT(foundOlder, 0);
    EXPECT_GT(foundNewer, 0);
}

}  // namespace
}  // namespace korvane
