// SPDX-License-Identifier: GPL-3.0-or-later
// A whole year in play-by-mail mode: switched on in the menu, played by the
// computer with a fixed generator, printed from its heading to the form feed
// and saved with the new year.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "admin/save_file.h"
#include "core/console.h"
#include "core/random.h"
#include "platform/file_printer.h"
#include "platform/temp_directory.h"
#include "reports/printed_scoreboard.h"
#include "support/golden.h"
#include "support/memory_files.h"
#include "support/memory_printer.h"
#include "support/printed_lines.h"
#include "support/saved_fields.h"
#include "year/year_loop.h"

namespace korvane {
namespace {

// The keys of the menu first, then a player who answers what the screen
// asks: W where a W is wanted, N to a J/N question, 0 for star maps, and
// Space to every report. A year that keeps asking ends the test.
class PlayingConsole : public Console {
public:
    explicit PlayingConsole(std::initializer_list<int> keys) : keys_(keys) {}
    void pause() override {}
    int keyWaits() const { return keyWaits_; }
    std::string transcript;
    // The screen at every key wait.
    std::vector<std::string> screens;

protected:
    int waitForKey() override {
        if (++keyWaits_ > 500) throw std::runtime_error("the year keeps asking for keys");
        screens.push_back(screen().text());
        if (!keys_.empty()) {
            const int key = keys_.front();
            keys_.pop_front();
            return key;
        }
        const std::string shown = screen().text();
        if (shown.find("Taste W") != std::string::npos) return 'W';
        if (shown.find("(J/N)") != std::string::npos) return 'N';
        if (shown.find("(0-9)") != std::string::npos) return '0';
        return ' ';
    }
    void written(uint8_t byte) override { transcript += static_cast<char>(byte); }

private:
    std::deque<int> keys_;
    int keyWaits_ = 0;
};

// Three computer-played players and Ming on 26 systems in year 9, with
// shipyards and ships everywhere and fleets under way, so that the year has
// battles and events to report; its number makes it a statistics year.
void setUpWar(GameState& state) {
    state.year = 9;
    state.numSystems = 26;
    state.numPlayers = 3;
    state.playerStatus.fill(STATUS_ABSENT);
    state.playerStatus[PLAYER_MING] = STATUS_COMPUTER;
    setPlayerName(state, PLAYER_MING, "Ming");
    setPlayerName(state, PLAYER_PIRATES, "Pirat");
    const char* names[] = {"Anna", "Jürgen", "Kurt"};
    for (PlayerId p = 1; p <= 3; ++p) {
        state.playerStatus[static_cast<size_t>(p)] = STATUS_COMPUTER;
        setPlayerName(state, p, names[p - 1]);
    }
    state.playerNames[2] = {'J', '\x81', 'r', 'g', 'e', 'n', 0, 0, 0};
    int16_t mingSystems = 0;
    for (int16_t n = 1; n <= 26; ++n) {
        StarSystem& system = state.systems[static_cast<size_t>(n)];
        system.x = static_cast<int16_t>((n * 7) % 20);
        system.y = static_cast<int16_t>((n * 11) % 30);
        system.owner = n <= 6 ? static_cast<PlayerId>((n - 1) / 2 + 1) : PLAYER_MING;
        system.shipyards = static_cast<int16_t>(n <= 6 ? 8 : n % 4);
        system.ships = static_cast<int16_t>(n <= 6 ? 150 + n : 10 * (n % 7));
        if (system.owner == PLAYER_MING) ++mingSystems;
    }
    state.fleets[0] = {1, 10, 1, 7, 60};
    state.fleets[1] = {1, 10, 2, 3, 200};
    state.fleets[2] = {1, 12, 3, 1, 40};
    state.fleets[3] = {1, 10, PLAYER_MING, 5, 30};
    state.mingHoldings = static_cast<int16_t>(mingSystems + 1);
}

const std::string kHeading = test::printedYearHeading(10);

TEST(PlayByMailYear, TheWholeYearIsPrintedAndSavedWithTheNewYear) {
    // The menu: play-by-mail mode on (1), the master functions (3) with the
    // natural disasters raised to 9, back (0, 0), then Space for the turns.
    PlayingConsole console({'P', '1', '3', '1', '9', '0', '0', ' '});
    test::MemoryPrinter printer;
    SeededRandom random(2024);
    test::MemoryFiles files;
    Game game(console, printer, random, files);
    setUpWar(game.state);

    runYear(game);

    const std::string& bytes = printer.bytes;
    test::expectGolden("year/play_by_mail_year.prn", bytes);
    // What every such year holds, whatever the events: the heading first,
    // the statistics of year 10, the scoreboard of the year's end, the form feed.
    EXPECT_EQ(bytes.rfind(kHeading, 0), 0u);
    EXPECT_EQ(bytes.find(kHeading, 1), std::string::npos);
    const size_t statistics = bytes.find(" Intergalaktischer Statistiken-Dienst :");
    const size_t scoreboard = bytes.find("\n\r\n\r Anzeigetafel :");
    ASSERT_NE(statistics, std::string::npos);
    ASSERT_NE(scoreboard, std::string::npos);
    EXPECT_LT(statistics, scoreboard);
    test::MemoryPrinter board;
    Game boardGame(console, board, random, files);
    boardGame.state = game.state;
    printScoreboard(boardGame);
    EXPECT_EQ(bytes.substr(scoreboard), board.bytes + '\f');
    EXPECT_GT(scoreboard, std::string(kHeading).size() + 200) << "the year reported nothing";

    // The disk prompt names the new year, and the save holds it.
    EXPECT_NE(console.transcript.find("\n der das Jahr 10 gespeichert werden soll und\n"), std::string::npos);
    EXPECT_EQ(game.state.year, 10);
    ASSERT_EQ(files.files.count(SAVE_FILE_NAME), 1u);
    EXPECT_EQ(files.files[SAVE_FILE_NAME], test::saveFileBytes(game.state));
    // Loaded again, the file gives the new year: its turns follow in the next menu.
    PlayingConsole loader({' '});
    Game loaded(loader, printer, random, files);
    EXPECT_EQ(loadGameScreen(loaded), 0);
    EXPECT_EQ(loaded.state.year, 10);

    // The next menu opens with the factor back at 1; the players end the game there.
    PlayingConsole next({'p', '3', '0', '0', 'e', 'j', 'n'});
    Game nextYear(next, printer, random, files);
    nextYear.state = game.state;
    runYear(nextYear);
    EXPECT_NE(next.transcript.find(" 1 : Wahrscheinlichkeit der Naturkatastrophen (1)"), std::string::npos);
    EXPECT_EQ(nextYear.state.quitRequested, 1);
}

// A printer that takes the mode but then refuses every byte, like a disk
// that fills up: the printout is lost, the year and its save are not.
TEST(PlayByMailYear, APrinterThatFailsWhileTheModeIsOnLosesOnlyThePrintout) {
    test::TempDirectory dir;
    std::filesystem::create_symlink("/dev/full", dir.path() / PRINTER_FILE_NAME);
    FilePrinter printer(dir.file(PRINTER_FILE_NAME));
    PlayingConsole console({'P', '1', '0', ' '});
    SeededRandom random(2024);
    test::MemoryFiles files;
    Game game(console, printer, random, files);
    setUpWar(game.state);

    runYear(game);

    EXPECT_EQ(game.state.options.printMode, 1);
    EXPECT_EQ(game.state.year, 10);
    EXPECT_NE(console.transcript.find("\n der das Jahr 10 gespeichert werden soll und\n"), std::string::npos);
    EXPECT_EQ(files.files[SAVE_FILE_NAME], test::saveFileBytes(game.state));
}

// Nine computer-played players, Ming and the pirates on 96 systems in year
// 9: the statistics of year 10 fill the screen.
void setUpNinePlayers(GameState& state) {
    state.year = 9;
    state.numSystems = 96;
    state.numPlayers = 9;
    state.playerStatus.fill(STATUS_COMPUTER);
    setPlayerName(state, PLAYER_MING, "Ming");
    setPlayerName(state, PLAYER_PIRATES, "Pirat");
    const char* names[] = {"Anna", "Bert", "Carla", "Dieter", "Erna", "Fritz", "Gisela", "Hans", "Inge"};
    for (PlayerId p = 1; p <= 9; ++p) setPlayerName(state, p, names[p - 1]);
    int16_t mingSystems = 0;
    for (int16_t n = 1; n <= 96; ++n) {
        StarSystem& system = state.systems[static_cast<size_t>(n)];
        system.x = static_cast<int16_t>(n % 20);
        system.y = static_cast<int16_t>((n / 20) * 6 + (n * 7) % 6);
        system.owner = n <= 27 ? static_cast<PlayerId>((n - 1) / 3 + 1) : n <= 30 ? PLAYER_PIRATES : PLAYER_MING;
        system.shipyards = static_cast<int16_t>(n <= 30 ? 6 : n % 4);
        system.ships = static_cast<int16_t>(n <= 30 ? 120 + n : 10 * (n % 7));
        if (system.owner == PLAYER_MING) ++mingSystems;
    }
    state.mingHoldings = mingSystems;
}

struct PlayedYear {
    std::vector<std::string> screens;
    std::string transcript;
};

PlayedYear playNinePlayersYear(Printer& printer) {
    PlayingConsole console({' '});
    SeededRandom random(77);
    test::MemoryFiles files;
    Game game(console, printer, random, files);
    setUpNinePlayers(game.state);
    game.state.options.printMode = 1;
    runYear(game);
    EXPECT_EQ(game.state.year, 10);
    return {console.screens, console.transcript};
}

// A printer that takes everything up to the statistics of the year and loses
// every printout from then on.
class FailsFromTheStatistics : public test::MemoryPrinter {
public:
    bool flush() override {
        if (bytes.find(" Intergalaktischer Statistiken-Dienst :") != std::string::npos) losesPrintouts = true;
        return MemoryPrinter::flush();
    }
};

// A printer that is off line for a whole year of nine players, and one that
// fails at the statistics, whose screen is full: the year shows every screen
// it shows with a working printer, in the same order, each whole; the loss
// is said once, either under a report's prompt (the report's key answers it)
// or on a screen of its own with one W wait.
TEST(PlayByMailYear, ALosingPrinterIsSaidOnceInTheYearAndNeverPushesAReportAway) {
    const std::string notice = " Mit dem Drucker stimmt etwas nicht: der Ausdruck ist verloren!";
    test::MemoryPrinter working;
    const PlayedYear printed = playNinePlayersYear(working);
    ASSERT_NE(printed.transcript.find(" Intergalaktischer Statistiken-Dienst :"), std::string::npos);
    ASSERT_EQ(printed.transcript.find(notice), std::string::npos);

    test::TempDirectory dir;
    FilePrinter offLine(dir.file("kein Drucker/KORVANE.PRN"));
    FailsFromTheStatistics failing;
    for (Printer* printer : {static_cast<Printer*>(&offLine), static_cast<Printer*>(&failing)}) {
        const bool atStatistics = printer == &failing;
        SCOPED_TRACE(atStatistics ? "fails at the statistics" : "off line");
        const PlayedYear lost = playNinePlayersYear(*printer);
        const size_t first = lost.transcript.find(notice);
        ASSERT_NE(first, std::string::npos) << "the loss was not said";
        EXPECT_EQ(lost.transcript.find(notice, first + 1), std::string::npos) << "the loss was said again";

        size_t below = 0;
        size_t ownScreens = 0;
        size_t i = 0;
        for (const std::string& screen : lost.screens) {
            ASSERT_LT(i, printed.screens.size()) << "a screen more than with a working printer:\n" << screen;
            const std::string& expected = printed.screens[i];
            if (screen == expected) {
                ++i;
            } else if (screen.rfind(expected, 0) == 0 && screen.substr(expected.size()) == "\n" + notice + "\n") {
                EXPECT_EQ(screen.find(" Intergalaktischer Statistiken-Dienst :") != std::string::npos, atStatistics);
                ++below;
                ++i;
            } else if (screen == "\n" + notice + "\n\n Bitte Taste W drücken :\n") {
                ++ownScreens;
            } else {
                FAIL() << "a screen differs from the one with a working printer:\n"
                       << screen << "\nexpected:\n"
                       << expected;
            }
        }
        EXPECT_EQ(i, printed.screens.size());
        EXPECT_EQ(below + ownScreens, 1u);
    }
}

}  // namespace
}  // namespace korvane
