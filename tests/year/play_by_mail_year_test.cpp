// SPDX-License-Identifier: GPL-3.0-or-later
// A whole year in play-by-mail mode: switched on in the menu, played by the
// computer with a fixed generator, printed from its heading to the form feed
// and saved with the new year.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <initializer_list>
#include <string>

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

protected:
    int waitForKey() override {
        if (++keyWaits_ > 500) throw std::runtime_error("the year keeps asking for keys");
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

}  // namespace
}  // namespace korvane
