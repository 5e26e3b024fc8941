// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/converter.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "admin/save_file.h"
#include "support/known_state.h"
#include "support/saved_fields.h"
#include "support/test_game.h"

namespace korvane {
namespace {

using test::FileCall;
using test::TestGame;

const std::string kName = "KORVANE2.DTA";
const std::string kPrompt = "\n\n\n Bitte eine Taste drücken : \n";
const std::string kLoadScreen = "\n Die Daten des Spieles werden geladen!\n" + kPrompt;
const std::string kQuestion =
    "\n Dieses Programm konvertiert die DTA-Dateien\n"
    "\n der Korvaneversion " KORVANE_VERSION " für den Rechner,\n"
    "\n auf dem es jeweils lauffähig ist.\n"
    "\n\n In welchem Jahr (Spielrunde) befindet sich das Spiel : ";
const std::string kRightFormat = "\n\n Die DTA-Datei hat bereits das richtige Format für diesen Rechner!\n" + kPrompt;
const std::string kWrongYear = "\n\n Falsche Jahreszahl!\n" + kPrompt;
const std::string kSaveScreen = "\n Die Daten des Spieles werden gespeichert!\n" + kPrompt;

// The file a machine of the other byte order writes: every word of the file
// with its two bytes exchanged, the 99 name bytes at 30..128 as they are.
std::string otherOrder(std::string file) {
    for (size_t at = 0; at + 1 < file.size(); at += 2) {
        if (at == 30) at = 129;
        std::swap(file[at], file[at + 1]);
    }
    return file;
}

struct Outcome {
    int status;
    std::string transcript;
    std::string file;
    int writes;
};

// One run of the converter on a file with the typed year entry; every key
// wait gets a key.
Outcome convert(const std::string& file, const std::string& entry) {
    TestGame t;
    t.files.files[kName] = file;
    t.console.keys({' '}).type(entry).keys({KEY_ENTER, ' '});
    Outcome run;
    run.status = runConverter(t.game);
    run.transcript = t.console.transcript();
    run.file = t.files.files.at(kName);
    run.writes = t.files.calls(FileCall::Write);
    return run;
}

TEST(Converter, FileOfThisMachineIsLeftAsItIs) {
    const std::string file = test::knownStateBytes(5);
    for (const char* entry : {"3", "4", "5", "6", "7"}) {
        SCOPED_TRACE(entry);
        const Outcome run = convert(file, entry);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.transcript, kLoadScreen + kQuestion + entry + "\n" + kRightFormat);
        EXPECT_EQ(run.file, file);
        EXPECT_EQ(run.writes, 0);
    }
    for (const char* entry : {"8", "2", "1280"}) {
        SCOPED_TRACE(entry);
        const Outcome run = convert(file, entry);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.transcript, kLoadScreen + kQuestion + entry + "\n" + kWrongYear);
        EXPECT_EQ(run.file, file);
        EXPECT_EQ(run.writes, 0);
    }
}

TEST(Converter, FileOfTheOtherByteOrderIsConverted) {
    const std::string native = test::knownStateBytes(5);
    const std::string foreign = otherOrder(native);
    ASSERT_NE(foreign, native);
    ASSERT_EQ(foreign.substr(30, 99), native.substr(30, 99));

    const Outcome run = convert(foreign, "5");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.transcript, kLoadScreen + kQuestion + "5\n" + kSaveScreen);
    EXPECT_EQ(run.file, native) << "every word swapped, the names untouched";

    const Outcome again = convert(run.file, "5");
    EXPECT_EQ(again.transcript, kLoadScreen + kQuestion + "5\n" + kRightFormat);
    EXPECT_EQ(again.writes, 0);

    for (const char* entry : {"1280", "8", "0"}) {
        SCOPED_TRACE(entry);
        const Outcome wrong = convert(foreign, entry);
        EXPECT_EQ(wrong.transcript, kLoadScreen + kQuestion + entry + "\n" + kWrongYear);
        EXPECT_EQ(wrong.file, foreign);
    }
}

// A conversion that could not be saved ends with the failure status, so that
// whoever runs the converter does not send the unconverted file on.
TEST(Converter, FailedSaveLeavesTheFileAsItWasAndEndsWithStatusOne) {
    const std::string foreign = otherOrder(test::knownStateBytes(5));
    TestGame t;
    t.files.files[kName] = foreign;
    t.files.diskSpace(11130);
    t.console.keys({' '}).type("5").keys({KEY_ENTER, ' '});
    EXPECT_EQ(runConverter(t.game), 1);
    EXPECT_EQ(t.console.transcript(), kLoadScreen + kQuestion + "5\n" +
                                          "\n Die Daten des Spieles werden gespeichert!\n" +
                                          "\n KORVANE2.DTA - Nicht genug Platz auf der Diskette!\n" + kPrompt);
    EXPECT_EQ(t.files.files.at(kName), foreign);
    EXPECT_EQ(t.files.files.size(), 1u);
}

TEST(Converter, ReadYear) {
    struct Case {
        const char* keys;
        int16_t year;
        const char* echo;
    };
    const std::vector<Case> cases = {
        {"5", 5, "5"},
        {"0007", 7, "0007"},
        {"32767", 32767, "32767"},
        {"", 0, ""},
        {"1a", 0, "1a"},
        {"-5", 0, "-5"},
        {"+5", 0, "+5"},
        {" 5", 0, " 5"},
        {"5 ", 0, "5 "},
        {"32768", -32768, "32768"},  // the years go on round the year word
        {"65535", -1, "65535"},
        {"65536", 0, "65536"},
        {"65541", 0, "65541"},
        {"1234567", 0, "123456"},  // the seventh character is neither taken nor shown
        {"59\b", 5, "59\b \b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TestGame t;
        t.console.type(c.keys).keys({KEY_ENTER});
        EXPECT_EQ(readYear(t.game), c.year);
        EXPECT_EQ(t.console.transcript(), c.echo);
    }
}

// The years count round the 16-bit word as in the game: the year after
// 32767 is 32768 (the word -32768), the year after 65535 (-1) is 0.
TEST(Converter, WindowOfTwoYearsOnTheCircleOfTheYearWord) {
    struct Case {
        int16_t entered;
        int16_t stored;
        bool agrees;
    };
    const std::vector<Case> cases = {
        {5, 3, true},         {5, 7, true},         {5, 2, false},           {5, 8, false},
        {5, 1280, false},     {0, -2, true},        {0, -3, false},          {1280, 1282, true},
        {32764, 32766, true}, {32767, 32767, true}, {32765, 32765, true},    {32767, -32768, true},
        {-32767, 32767, true}, {-32767, 32766, false}, {-1, 1, true},        {-1, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(yearAgrees(c.entered, c.stored), c.agrees) << c.entered << " " << c.stored;
    }
}

TEST(Converter, SwapWordBytes) {
    const std::vector<std::pair<int, int>> cases = {
        {0x0005, 0x0500}, {0x0500, 0x0005}, {0x1234, 0x3412}, {0x00FF, 0xFF00}, {0xFFFF, 0xFFFF}, {0x8001, 0x0180},
    };
    for (auto [before, after] : cases) {
        int16_t word = static_cast<int16_t>(before);
        swapWordBytes(word);
        EXPECT_EQ(static_cast<uint16_t>(word), after) << std::hex << before;
    }
}

// The swap covers exactly the saved words, each once: the file of the swapped
// state is the file with every word exchanged, and nothing unsaved changes.
TEST(Converter, SwapSaveDataCoversEverySavedWordAndNothingElse) {
    GameState state;
    test::fillKnownState(state);
    state.nearTargets = {0x0102, 3, 4, 5};
    state.systemsAtYearStart[3].ships = 0x0102;
    state.options.printMode = 0x0100;
    const std::string before = test::saveFileBytes(state);
    GameState swapped = state;
    swapSaveData(swapped);
    EXPECT_EQ(test::saveFileBytes(swapped), otherOrder(before));
    EXPECT_EQ(swapped.nearTargets, state.nearTargets);
    EXPECT_TRUE(swapped.systemsAtYearStart == state.systemsAtYearStart);
    EXPECT_EQ(swapped.options, state.options);
    swapSaveData(swapped);
    EXPECT_EQ(test::saveFileBytes(swapped), before);
}

}  // namespace
}  // namespace korvane
