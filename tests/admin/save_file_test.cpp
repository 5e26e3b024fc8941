// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/save_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "program/universe.h"
#include "support/answering_console.h"
#include "support/known_state.h"
#include "support/saved_fields.h"
#include "support/test_game.h"
#include "year/year_loop.h"

namespace korvane {
namespace {

using test::expectSavedFieldsEqual;
using test::FileCall;
using test::TestGame;

// Checks saving and loading of a game against files kept in memory, where a chosen call can be
// made to fail. Saving writes nine blocks, syncs, puts the new file in the old one's place and
// closes it. Loading reads the same nine blocks and changes the game only once the reads, the
// close and the check of the values have all succeeded. readSaveFile and writeSaveFile do the work
// and report failures; loadGameScreen and saveGameScreen put a header before it and a prompt
// behind it that needs one queued key.
const std::string kName = "KORVANE2.DTA";
const std::string kPrompt = "\n\n\n Bitte eine Taste drücken : \n";
const std::string kLoadHeader = "\n Die Daten des alten Spieles werden geladen!\n";
const std::string kSaveHeader = "\n Die Daten des Spieles werden gespeichert!\n";

std::string line(const std::string& message) { return "\n KORVANE2.DTA - " + message + "\n"; }

// Reads a word with memcpy because the file has no padding: the fleets start at the odd offset
// 129, where reading through a cast pointer could be misaligned. The bytes are taken in the
// machine's own order. The caller has to make sure that offset + 2 is still within the file.
int16_t wordAt(const std::string& file, size_t offset) {
    int16_t word;
    std::memcpy(&word, file.data() + offset, sizeof word);
    return word;
}

// A state different from the known one in every saved block.
void fillOtherState(GameState& state) {
    test::setUpUniverse(state, 2, 16);
    state.year = 40;
    state.fleets[5] = {1, 41, 2, 3, 12};
    state.rogueStar = {0, 20, 4, -1, 0};
}

TEST(SaveFile, RoundTripRestoresEverySavedFieldAndNothingElse) {
    TestGame saver;
    test::fillKnownState(saver.state());
    saver.state().options.printMode = 1;
    saver.state().options.torusMap = 1;
    writeSaveFile(saver.game, kName.c_str());
    const std::string file = saver.files.files.at(kName);
    // 11139 is 8 bytes for four single words, 22 for the statuses, 99 for the names, 10000 for the
    // fleets, 1000 for the systems and 10 for the rogue star.
    ASSERT_EQ(file.size(), 11139u);
    EXPECT_EQ(saver.files.files.size(), 1u);

    TestGame loader;
    fillOtherState(loader.state());
    GameState& state = loader.state();
    // The fields set from here to winnerSlot are not part of the save. They get values of their
    // own, so that a load which wrote over them would show against before.
    state.options = GameOptions{};
    state.nearTargets = {1, 2, 3, 4};
    state.crashOrders[3] = 2;
    state.turnPending[1] = 1;
    state.mapGrid[4][5] = 2000;
    state.systemsAtYearStart[2].ships = 77;
    state.quitRequested = 0;
    state.winnerSlot = 2;
    const GameState before = state;
    loader.files.files[kName] = file;
    EXPECT_EQ(readSaveFile(loader.game, kName.c_str()), 0);
    // A successful readSaveFile prints nothing and waits for no key; header and prompt belong to
    // loadGameScreen.
    EXPECT_EQ(loader.console.transcript(), "");
    EXPECT_EQ(loader.files.openHandles(), 0);

    expectSavedFieldsEqual(state, saver.state());
    EXPECT_EQ(state.options, GameOptions{}) << "play-by-mail mode and the torus map are not restored";
    EXPECT_EQ(state.nearTargets, before.nearTargets);
    EXPECT_EQ(state.crashOrders, before.crashOrders);
    EXPECT_EQ(state.turnPending, before.turnPending);
    EXPECT_EQ(state.mapGrid, before.mapGrid);
    EXPECT_TRUE(state.systemsAtYearStart == before.systemsAtYearStart);
    EXPECT_EQ(state.winnerSlot, before.winnerSlot);

    writeSaveFile(loader.game, kName.c_str());
    EXPECT_EQ(loader.files.files.at(kName), file) << "saving again gives the same bytes";
}

TEST(SaveFile, LayoutFollowsTheTableWithoutPadding) {
    GameState state;
    test::fillKnownState(state);
    const std::string file = test::saveFileBytes(state);
    ASSERT_EQ(file.size(), 11139u);

    EXPECT_EQ(wordAt(file, 0), state.year);
    EXPECT_EQ(wordAt(file, 2), state.numSystems);
    EXPECT_EQ(wordAt(file, 4), state.numPlayers);
    EXPECT_EQ(wordAt(file, 6), state.mingHoldings);
    // The eleven statuses take two bytes each from offset 8 and end at 30, where the names of nine
    // bytes each follow and end at 129.
    for (size_t slot = 0; slot < 11; ++slot) {
        EXPECT_EQ(wordAt(file, 8 + 2 * slot), state.playerStatus[slot]) << slot;
        EXPECT_EQ(file.substr(30 + 9 * slot, 9), std::string(state.playerNames[slot].data(), 9)) << slot;
    }
    // The explicit length 9 keeps the zero bytes in the expected string; without it the string
    // would end at the first one. A name of eight characters still has its terminator.
    EXPECT_EQ(file.substr(30 + 4 * 9, 9), std::string("Kommodor\0", 9));
    EXPECT_EQ(file.substr(30 + 2 * 9, 9), std::string("B\x84rbel\0\0\0", 9));
    for (size_t k = 0; k < 1000; ++k) {
        const FleetMovement& fleet = state.fleets[k];
        const size_t at = 129 + 10 * k;
        const FleetMovement stored{wordAt(file, at), wordAt(file, at + 2), wordAt(file, at + 4), wordAt(file, at + 6),
                                   wordAt(file, at + 8)};
        ASSERT_EQ(stored, fleet) << "fleet " << k;
    }
    for (size_t n = 0; n < 100; ++n) {
        // System 99 is at 11119; after its ten bytes the rogue star takes 11129 to 11138, the last
        // byte of the file.
        const size_t at = 10129 + 10 * n;
        const StarSystem stored{wordAt(file, at), wordAt(file, at + 2), wordAt(file, at + 4), wordAt(file, at + 6),
                                wordAt(file, at + 8)};
        ASSERT_EQ(stored, state.systems[n]) << "system " << n;
    }
    const RogueStar star{wordAt(file, 11129), wordAt(file, 11131), wordAt(file, 11133), wordAt(file, 11135),
                         wordAt(file, 11137)};
    EXPECT_EQ(star, state.rogueStar);
}

// States the game can reach pass the check on loading: every new universe and
// a war some years on at the limits of its values.
// The save of a state the game itself reached, loaded into another game.
void expectSavedAndLoaded(const GameState& state) {
    // ASSERT leaves this helper only, not the calling test, so the caller goes on with its next
    // state after a failure unless it asks HasFailure itself.
    ASSERT_TRUE(savedFieldsValid(state));
    TestGame t;
    t.files.files[kName] = test::saveFileBytes(state);
    EXPECT_EQ(readSaveFile(t.game, kName.c_str()), 0);
    EXPECT_EQ(t.console.transcript(), "");
    expectSavedFieldsEqual(t.state(), state);
}

TEST(SaveFile, FilesTheGameWritesAlwaysLoad) {
    std::vector<std::pair<std::string, std::function<void(GameState&)>>> states;
    for (int16_t players = 1; players <= 9; ++players) {
        for (int16_t systems = 16; systems <= 96; systems += 10) {
            states.emplace_back("new universe " + std::to_string(players) + "/" + std::to_string(systems),
                                [=](GameState& s) { test::setUpUniverse(s, players, systems); });
        }
    }
    states.emplace_back("known war", [](GameState& s) { test::fillKnownState(s); });
    states.emplace_back("many years on", [](GameState& s) {
        test::setUpUniverse(s, 4, 96);
        s.year = 32767;
        // Only the pirates' fleets can be reinforced above 9999 ships.
        for (size_t k = 0; k < 999; ++k) {
            const auto owner = static_cast<PlayerId>(k % 11);
            const int most = owner == PLAYER_PIRATES ? 10035 : 10000;
            // The second word may be negative: k % 40 - 5 wraps in size_t when k % 40 is below 5
            // and comes back as -5 to -1 in the cast. Targets run from 1 to 96, as systems are
            // numbered from 1.
            s.fleets[k] = {1, static_cast<int16_t>(k % 40 - 5), owner, static_cast<int16_t>(k % 96 + 1),
                           static_cast<int16_t>(k * 10 % most)};
        }
        // The formula above reaches 9980 at k = 998, so the limits are set by hand: slot 10
        // belongs to the pirates, 10 % 11 being 10, and slot 12 to player 1, for whom 9999 is the
        // most.
        s.fleets[10].ships = 10034;
        s.fleets[12].ships = 9999;
        // The pirate ceiling depends on the number of systems: 10034 passes here among 96, while
        // 10000 is refused among 26 in the damaged files below.
        s.systems[96] = {19, 29, PLAYER_PIRATES, 99, 10034};
        s.systems[1].owner = PLAYER_PIRATES;
        s.playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
        s.playerStatus[2] = STATUS_COMPUTER;
        s.playerStatus[3] = STATUS_ABSENT;
        s.numPlayers = 3;
        // One for each of the 96 systems and the 1000 fleet slots.
        s.mingHoldings = 96 + 1000;
        s.rogueStar = {1, 19, 29, 1, 1};  // on the corner, leaving next year
    });
    states.emplace_back("war over, Ming gone", [](GameState& s) {
        test::setUpUniverse(s, 2, 16);
        // Ming's slot is emptied too, and no player is left to count, so numPlayers has to be 0.
        s.playerStatus = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        s.numPlayers = 0;
        s.mingHoldings = 0;
        setPlayerName(s, 1, "");
    });
    // Each star stands on an edge cell, with x at 0 or 19 or y at 0 or 29. From 19,28 the step
    // -1,1 leads to 18,29, still inside; from 0,0 the step -1,-1 leads out, and the star is
    // accepted as long as it stands on the grid.
    for (auto [x, y, dx, dy] : std::vector<std::array<int16_t, 4>>{
             {0, 5, 1, -1}, {7, 0, 0, 1}, {19, 28, -1, 1}, {18, 29, 1, -1}, {0, 0, -1, -1}}) {
        states.emplace_back("rogue star at " + std::to_string(x) + "," + std::to_string(y), [=](GameState& s) {
            test::setUpUniverse(s, 2, 16);
            s.rogueStar = {1, x, y, dx, dy};
        });
    }
    states.emplace_back("rogue star gone", [](GameState& s) {
        test::setUpUniverse(s, 2, 16);
        // Position 20,30 is one step beyond the corner 19,29. It passes because the star is no
        // longer active; an active one has to be on the grid.
        s.rogueStar = {0, 20, 30, 1, 1};
    });

    for (const auto& [label, fill] : states) {
        SCOPED_TRACE(label);
        GameState state;
        fill(state);
        expectSavedAndLoaded(state);
    }
}

TEST(SaveFile, NewUniversesOfTheGameLoad) {
    for (char players : {'1', '9'}) {
        for (char size : {'1', '5', '9'}) {
            SCOPED_TRACE(std::string("players ") + players + ", size " + size);
            test::ScriptedConsole console;
            test::MemoryPrinter printer;
            // Character codes are added here: players '1' and size '5' give 49 * 100 + 53 = 4953.
            // The codes of the sizes stay below 100, so the six universes get six different seeds.
            SeededRandom random(static_cast<uint32_t>(players * 100 + size));
            test::MemoryFiles files;
            Game game(console, printer, random, files);
            console.keys({players, size, '2'});
            // As many names are queued as players were chosen; one too few or too many would shift
            // the keys that follow.
            for (char n = '1'; n <= players; ++n) console.type(std::string("Spieler") + n).keys({KEY_ENTER});
            console.keys({'w', 'j', '0'});
            createUniverse(game);
            expectSavedAndLoaded(game.state);
        }
    }
}

// The year word counts round its circle: after 32767 comes 32768 (the word
// -32768), and the saves of those years load like any other.
TEST(SaveFile, AWarPastTheLastYearOfSixteenBitsStillLoads) {
    test::AnsweringConsole console;
    test::MemoryPrinter printer;
    SeededRandom random(77);
    test::MemoryFiles files;
    Game game(console, printer, random, files);
    test::setUpUniverse(game.state, 3, 26);
    // All three players belong to the computer, and the years run without queued keys.
    for (PlayerId p = 1; p <= 3; ++p) game.state.playerStatus[static_cast<size_t>(p)] = STATUS_COMPUTER;
    game.state.year = 32766;
    for (int16_t expected : {32767, -32768, -32767}) {
        runYear(game);
        ASSERT_EQ(game.state.year, expected);
        expectSavedAndLoaded(game.state);
    }
}

// Sixty years of computer play on a crowded universe: the save of every year
// loads again.
TEST(SaveFile, EveryYearOfAWarLoads) {
    test::AnsweringConsole console;
    test::MemoryPrinter printer;
    SeededRandom random(4242);
    test::MemoryFiles files;
    Game game(console, printer, random, files);
    GameState& state = game.state;
    test::setUpUniverse(state, 9, 96);
    for (PlayerId p = 1; p <= 9; ++p) state.playerStatus[static_cast<size_t>(p)] = STATUS_COMPUTER;
    for (int16_t n = 1; n <= 96; ++n) {
        StarSystem& system = state.systems[static_cast<size_t>(n)];
        system.shipyards = static_cast<int16_t>(n <= 9 ? 10 : random.below(10));
        // The 13 systems from 7 to 91 start 9 ships below the 9999 that an owner other than the
        // pirates may hold, so the limit is close from the first year on.
        system.ships = static_cast<int16_t>(n % 7 == 0 ? 9990 : random.below(200));
    }
    for (size_t slot = 0; slot < 900; ++slot) {
        // Values in braces are evaluated from left to right, so the four draws come in a fixed
        // order and seed 4242 gives the same fleets on each run. The + 1 keeps targets and ships
        // above 0, and below(10) leaves the pirates out as owners.
        state.fleets[slot] = {1, static_cast<int16_t>(random.below(40) + 1), random.below(10),
                              static_cast<int16_t>(random.below(96) + 1), static_cast<int16_t>(random.below(3000) + 1)};
    }
    // A failed ASSERT in the helper does not end this loop, so HasFailure is asked here to stop
    // after the first bad year, which the trace names.
    for (int year = 1; year <= 60 && !::testing::Test::HasFailure(); ++year) {
        SCOPED_TRACE("year " + std::to_string(year));
        runYear(game);
        expectSavedAndLoaded(state);
    }
}

// A file with values no game can produce is refused whole.
TEST(SaveFile, DamagedFileIsAFailedLoadAndLeavesTheGameAlone) {
    // Each entry spoils one thing in the known state, which is valid before, as the known war
    // above shows. That state has 26 systems, so target 27 is the first past the last. Sizes go
    // from 16 to 96 in steps of ten, which rules out 17 and 106.
    const std::vector<std::pair<std::string, std::function<void(GameState&)>>> damages = {
        {"system owner 11", [](GameState& s) { s.systems[3].owner = 11; }},
        {"17 systems", [](GameState& s) { s.numSystems = 17; }},
        {"106 systems", [](GameState& s) { s.numSystems = 106; }},
        {"name without terminator", [](GameState& s) { s.playerNames[2].fill('X'); }},
        {"active fleet with target 0", [](GameState& s) { s.fleets[0].target = 0; }},
        {"active fleet beyond the systems", [](GameState& s) { s.fleets[17].target = 27; }},
        {"fleet owner -1", [](GameState& s) { s.fleets[3].owner = -1; }},
        {"active flag 2", [](GameState& s) { s.fleets[500].active = 2; }},
        {"fleet with more ships than any game", [](GameState& s) { s.fleets[2].ships = 10035; }},
        {"negative fleet", [](GameState& s) { s.fleets[0].ships = -1; }},
        {"system with more ships than any game", [](GameState& s) { s.systems[4].ships = 10035; }},
        // Above 9999 only the pirates, by at most what one reinforcement brings.
        {"a player's fleet above 9999",
         [](GameState& s) {
             s.fleets[2] = {1, 5, 1, 3, 10000};
         }},
        {"Ming's system above 9999",
         [](GameState& s) {
             s.systems[4].owner = PLAYER_MING;
             s.systems[4].ships = 10000;
         }},
        // With 26 systems a reinforcement lifts no pirate fleet above 9899 + 65.
        {"a pirate fleet above 9999 among 26 systems",
         [](GameState& s) {
             // 9899 + 65 is 9964, so 10000 is out of reach here, although 10034 passes among 96
             // systems.
             s.fleets[2] = {1, 5, PLAYER_PIRATES, 3, 10000};
         }},
        {"a pirate system above 9999 among 26 systems",
         [](GameState& s) {
             s.systems[4].owner = PLAYER_PIRATES;
             s.systems[4].ships = 10000;
         }},
        {"negative ships", [](GameState& s) { s.systems[5].ships = -3; }},
        {"100 shipyards", [](GameState& s) { s.systems[2].shipyards = 100; }},
        {"two systems on one cell",
         [](GameState& s) {
             // System 20 moves onto the cell of system 6; its owner, shipyards and ships are
             // ordinary values, so the shared cell alone has to cause the refusal.
             s.systems[20] = {s.systems[6].x, s.systems[6].y, 0, 1, 1};
         }},
        {"system off the grid", [](GameState& s) { s.systems[8].y = 30; }},
        {"numPlayers disagrees", [](GameState& s) { s.numPlayers = 4; }},
        {"status 2", [](GameState& s) { s.playerStatus[5] = 2; }},
        {"Ming played by a person", [](GameState& s) { s.playerStatus[PLAYER_MING] = STATUS_PERSON; }},
        {"negative Ming holdings", [](GameState& s) { s.mingHoldings = -1; }},
        {"rogue star far outside",
         [](GameState& s) {
             s.rogueStar = {1, 21, 5, -1, 0};
         }},
        {"rogue star outside, moving away",
         [](GameState& s) {
             s.rogueStar = {1, -1, 5, -1, 0};
         }},
        {"rogue star still before the lower edge",
         [](GameState& s) {
             // The next step of this star leads to 0,4 and that of the one below to 19,29, both on
             // the grid, yet an active star that stands outside is refused.
             s.rogueStar = {1, -1, 5, 1, -1};
         }},
        {"rogue star still beside the right edge",
         [](GameState& s) {
             s.rogueStar = {1, 18, 30, 1, -1};
         }},
        {"rogue star standing still",
         [](GameState& s) {
             s.rogueStar = {1, 4, 4, 0, 0};
         }},
        {"rogue star flag 2", [](GameState& s) { s.rogueStar.active = 2; }},
    };
    for (const auto& [label, damage] : damages) {
        SCOPED_TRACE(label);
        GameState bad;
        test::fillKnownState(bad);
        damage(bad);
        EXPECT_FALSE(savedFieldsValid(bad));

        TestGame t;
        // The game starts from a different valid state, so a load that took over part of the file
        // before refusing it would show against before.
        fillOtherState(t.state());
        const GameState before = t.state();
        t.files.files[kName] = test::saveFileBytes(bad);
        t.console.keys({' '});
        EXPECT_EQ(loadGameScreen(t.game), 1);
        EXPECT_EQ(t.console.transcript(), kLoadHeader + line("Datei ist beschädigt!") + kPrompt);
        expectSavedFieldsEqual(t.state(), before);
    }
}

TEST(SaveFile, FailedLoadsReportTheirLineAndLeaveTheGameAlone) {
    GameState known;
    test::fillKnownState(known);
    const std::string file = test::saveFileBytes(known);
    struct Case {
        std::string label;
        std::function<void(test::MemoryFiles&)> arrange;
        std::string message;
        int reads;  // read calls made before the load stopped
    };
    // The read counts follow the nine blocks: four single words, the statuses, the names as number
    // 6, the fleets, the systems and the rogue star as number 9. A read that fails or comes up
    // short counts too: 129 bytes hold the first six blocks exactly, so the seventh read finds
    // nothing. When the close fails all nine blocks are in, and still the game must not change.
    const std::vector<Case> cases = {
        {"missing file", [](test::MemoryFiles& f) { f.files.erase(kName); }, "Fehler beim Öffnen der Datei!", 0},
        {"directory in its place",
         [](test::MemoryFiles& f) {
             f.files.erase(kName);
             f.directories.push_back(kName);
         },
         "Fehler beim Öffnen der Datei!", 0},
        {"read error in the names", [](test::MemoryFiles& f) { f.failCall(FileCall::Read, 6, -5); },
         "Fehler beim Lesen der Datei!", 6},
        {"read error in the rogue star", [](test::MemoryFiles& f) { f.failCall(FileCall::Read, 9, -5); },
         "Fehler beim Lesen der Datei!", 9},
        {"empty file", [](test::MemoryFiles& f) { f.files[kName].clear(); }, "Datei ist nicht lang genug!", 1},
        {"129 bytes", [](test::MemoryFiles& f) { f.files[kName].resize(129); }, "Datei ist nicht lang genug!", 7},
        {"one byte short", [](test::MemoryFiles& f) { f.files[kName].pop_back(); }, "Datei ist nicht lang genug!", 9},
        {"close fails", [](test::MemoryFiles& f) { f.failCall(FileCall::Close, 1, -7); },
         "Fehler beim Schließen der Datei!", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestGame t;
        fillOtherState(t.state());
        const GameState before = t.state();
        t.files.files[kName] = file;
        // The file has to be in place before arrange runs, because several cases erase or shorten
        // it.
        c.arrange(t.files);
        t.console.keys({'x'});
        EXPECT_EQ(loadGameScreen(t.game), 1);
        EXPECT_EQ(t.console.transcript(), kLoadHeader + line(c.message) + kPrompt);
        EXPECT_EQ(t.files.calls(FileCall::Read), c.reads);
        EXPECT_EQ(t.files.openHandles(), 0);
        expectSavedFieldsEqual(t.state(), before);
    }
}

// A failed call gives its own result, and a result beyond 16 bits is still a
// failure rather than a 0 that would start the game on the old state.
TEST(SaveFile, FailedCallGivesANegativeResult) {
    struct Case {
        FileCall call;
        int result;
        int16_t expected;
    };
    // Cut to 16 bits, -65536 and -131072 both become 0, the value of success, so they have to come
    // back as -1, while -5 fits and is kept.
    for (const Case& c : std::vector<Case>{{FileCall::Read, -5, -5},
                                           {FileCall::Open, -65536, -1},
                                           {FileCall::Read, -65536, -1},
                                           {FileCall::Close, -131072, -1}}) {
        SCOPED_TRACE(c.result);
        TestGame t;
        t.files.files[kName] = test::saveFileBytes(GameState{});
        t.files.failCall(c.call, c.call == FileCall::Read ? 2 : 1, c.result);
        EXPECT_EQ(readSaveFile(t.game, kName.c_str()), c.expected);
    }
}

TEST(SaveFile, OverlongFileLoadsAndIgnoresTheRest) {
    GameState known;
    test::fillKnownState(known);
    TestGame t;
    // The nine blocks end at 11139, and the 500 bytes behind them bring neither a message nor a
    // changed field.
    t.files.files[kName] = test::saveFileBytes(known) + std::string(500, '\x7f');
    t.console.keys({KEY_ENTER});
    EXPECT_EQ(loadGameScreen(t.game), 0);
    EXPECT_EQ(t.console.transcript(), kLoadHeader + kPrompt);
    expectSavedFieldsEqual(t.state(), known);
}

TEST(SaveFile, SaveReplacesTheOldFileWhole) {
    TestGame t;
    test::fillKnownState(t.state());
    t.files.files[kName] = "alter Spielstand";
    t.console.keys({'a'});
    saveGameScreen(t.game);
    EXPECT_EQ(t.console.transcript(), kSaveHeader + kPrompt);
    EXPECT_EQ(t.files.files.at(kName), test::saveFileBytes(t.state()));
    EXPECT_EQ(t.files.files.size(), 1u);
    EXPECT_EQ(t.files.openHandles(), 0);
    EXPECT_GE(t.files.calls(FileCall::Sync), 1) << "the new file reaches the disk before it replaces the old one";
}

// Every failed save keeps the previous save as it was and leaves no new file
// behind; the messages are one line per failing step, and the blocks after a
// failed one are still written.
TEST(SaveFile, FailedSavesKeepThePreviousSave) {
    struct Case {
        std::string label;
        std::function<void(test::MemoryFiles&)> arrange;
        std::vector<std::string> messages;
    };
    const std::string noSpace = "Nicht genug Platz auf der Diskette!";
    const std::string writeError = "Fehler beim Schreiben der Datei!";
    // A negative write result is reported as a write error, a short one as a full disk: 100 of the
    // fleets' 10000 bytes, or 0. With room for 5000 bytes the first six blocks, 129 bytes, fit and
    // the fleets, systems and rogue star do not, which makes three lines; with 11138 only the
    // rogue star fails. A refused commit gets the text of a failed open.
    const std::vector<Case> cases = {
        {"open fails",
         [](test::MemoryFiles& f) { f.failCall(FileCall::Open, 1, -2); },
         {"Fehler beim Öffnen der Datei!"}},
        {"write error in block 3", [](test::MemoryFiles& f) { f.failCall(FileCall::Write, 3, -1); }, {writeError}},
        {"fleets written short", [](test::MemoryFiles& f) { f.failCall(FileCall::Write, 7, 100); }, {noSpace}},
        {"two failing blocks",
         [](test::MemoryFiles& f) {
             f.failCall(FileCall::Write, 2, -1);
             f.failCall(FileCall::Write, 8, 0);
         },
         {writeError, noSpace}},
        {"disk full in the fleets", [](test::MemoryFiles& f) { f.diskSpace(5000); }, {noSpace, noSpace, noSpace}},
        {"disk full in the last block", [](test::MemoryFiles& f) { f.diskSpace(11138); }, {noSpace}},
        {"sync fails", [](test::MemoryFiles& f) { f.failCall(FileCall::Sync, 1, -1); }, {writeError}},
        {"the old file's place cannot be taken",
         [](test::MemoryFiles& f) { f.failCall(FileCall::Commit, 1, -1); },
         {"Fehler beim Öffnen der Datei!"}},
        {"write-protected",
         [](test::MemoryFiles& f) { f.writeProtected.push_back(kName); },
         {"Fehler beim Öffnen der Datei!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestGame t;
        test::fillKnownState(t.state());
        const GameState before = t.state();
        t.files.files[kName] = "alter Spielstand";
        c.arrange(t.files);
        t.console.keys({'a'});
        saveGameScreen(t.game);
        std::string expected = kSaveHeader;
        for (const std::string& message : c.messages) expected += line(message);
        EXPECT_EQ(t.console.transcript(), expected + kPrompt);
        // The labels take part in the check: renaming one of these two cases would change the
        // number of writes expected. A failed commit still counts as opened, since it comes after
        // the nine writes.
        const bool opened = c.label != "open fails" && c.label != "write-protected";
        EXPECT_EQ(t.files.calls(FileCall::Write), opened ? 9 : 0);
        EXPECT_EQ(t.files.files.at(kName), "alter Spielstand");
        EXPECT_EQ(t.files.files.size(), 1u);
        EXPECT_EQ(t.files.openHandles(), 0);
        expectSavedFieldsEqual(t.state(), before);
    }
}

// The new file has taken the old one's place, complete and on the disk,
// before it is closed; a failing close is still reported, and the save counts
// as failed.
TEST(SaveFile, AFailingCloseIsReported) {
    TestGame t;
    test::fillKnownState(t.state());
    t.files.files[kName] = "alter Spielstand";
    t.files.failCall(FileCall::Close, 1, -1);
    // A result of false does not mean that the old save is still there: here the new file is
    // already in its place, unlike in the cases above.
    EXPECT_FALSE(writeSaveFile(t.game, kName.c_str()));
    EXPECT_EQ(t.console.transcript(), line("Fehler beim Schließen der Datei!"));
    EXPECT_EQ(t.files.files.at(kName), test::saveFileBytes(t.state()));
    EXPECT_GE(t.files.calls(FileCall::Sync), 1);
}

TEST(SaveFile, DirectoryWhereTheFileShouldBe) {
    TestGame t;
    test::fillKnownState(t.state());
    t.files.directories.push_back(kName);
    t.console.keys({'a'});
    saveGameScreen(t.game);
    EXPECT_EQ(t.console.transcript(), kSaveHeader + line("Fehler beim Öffnen der Datei!") + kPrompt);
    // The refusal leaves nothing behind, neither a save nor a half-written new file.
    EXPECT_TRUE(t.files.files.empty());
}

}  // namespace
}  // namespace korvane
