// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the random events share: a game whose console lets a
// test look at the state at every key wait, and the texts of a report.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/game.h"
#include "support/memory_files.h"
#include "support/memory_printer.h"
#include "support/scripted_console.h"
#include "support/scripted_random.h"
#include "support/test_game.h"

namespace korvane::test {

// A scripted console that calls the test back whenever the game waits for a key.
class WatchingConsole : public ScriptedConsole {
public:
    std::function<void()> atKeyWait;

protected:
    int waitForKey() override {
        if (atKeyWait) atKeyWait();
        return ScriptedConsole::waitForKey();
    }
};

// Two persons on systems 1 and 2 of 26, Ming on the rest, in year 7, both
// factors 1, every system with 10 shipyards and 100 ships.
class EventTest : public ::testing::Test {
protected:
    EventTest() {
        setUpUniverse(game.state, 2, 26);
        game.state.year = 7;
        game.state.options.disasterFactor = 1;
        game.state.options.fleetDisasterFactor = 1;
        for (int16_t n = 1; n <= 26; ++n) set(n, system(n).owner, 10, 100);
    }
    // The test has used every draw and key it scripted.
    void TearDown() override {
        EXPECT_EQ(random.drawsLeft(), 0u);
        EXPECT_EQ(console.keysLeft(), 0u);
    }

    GameState& state() { return game.state; }
    StarSystem& system(int n) { return game.state.systems[static_cast<size_t>(n)]; }
    FleetMovement& fleet(int slot) { return game.state.fleets[static_cast<size_t>(slot)]; }
    void set(int n, PlayerId owner, int16_t shipyards, int16_t ships) {
        system(n).owner = owner;
        system(n).shipyards = shipyards;
        system(n).ships = ships;
    }
    const std::vector<std::string>& screens() const { return console.screensAtKeyWaits(); }

    WatchingConsole console;
    MemoryPrinter printer;
    ScriptedRandom random;
    MemoryFiles files;
    Game game{console, printer, random, files};
};

// The screen output of one report: the year header, the lines as written
// (blanks at the line ends included), the prompt.
inline std::string reportText(int year, const std::string& lines) {
    return "\n" + std::string(37, ' ') + "Jahr " + std::to_string(year) + "\n" + lines +
           "\n\n\n Bitte eine Taste drücken : \n";
}

// The printer copy of one report: two line ends, then every line with its own.
inline std::string printedReport(std::initializer_list<std::string> lines) {
    std::string out = "\n\r\n\r";
    for (const std::string& line : lines) out += line + "\n\r";
    return out;
}

}  // namespace korvane::test
