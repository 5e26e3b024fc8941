// SPDX-License-Identifier: GPL-3.0-or-later
// The order sheet holds what the player sees at his turn: a turn is played
// with the game's own menu (Esc for the scoreboard, L for the distance
// table from each of his systems), and its screens are compared with the
// sheet read back from the PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/console.h"
#include "core/star_grid.h"
#include "platform/temp_directory.h"
#include "printout/play_by_mail_printout.h"
#include "prnconv/order_sheet_page.h"
#include "prnconv/output_file.h"
#include "prnconv/pdf_document.h"
#include "support/test_game.h"
#include "turn/turn_phase.h"

namespace korvane::prnconv {
namespace {

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

// Runs of blanks as one blank, and none beside a full block.
std::string collapsed(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\t';
        if (blank && (out.empty() || out.back() == ' ' || out.back() == '\n')) continue;
        out += blank ? ' ' : c;
    }
    for (size_t at; (at = out.find(" \u2588")) != std::string::npos;) out.erase(at, 1);
    for (size_t at; (at = out.find("\u2588 ")) != std::string::npos;) out.erase(at + 3, 1);
    for (size_t at; (at = out.find(" \n")) != std::string::npos;) out.erase(at, 1);
    return out;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

using TravelTimes = std::map<std::pair<int, int>, int>;

// The distance screen from `from`: its entries "nn name tt", between full blocks.
void readDistanceScreen(const std::string& screen, int from, TravelTimes& times) {
    for (const std::string& row : splitLines(screen)) {
        size_t start = 0;
        while (start < row.size()) {
            size_t end = row.find("\u2588", start);
            if (end == std::string::npos) end = row.size();
            std::istringstream entry(row.substr(start, end - start));
            std::vector<std::string> words;
            for (std::string word; entry >> word;) words.push_back(word);
            const auto number = [](const std::string& word) {
                return word.find_first_not_of("0123456789") == std::string::npos;
            };
            if (end < row.size() || start > 0) {
                if (words.size() >= 3 && number(words.front()) && number(words.back())) {
                    times[{from, std::stoi(words.front())}] = std::stoi(words.back());
                }
            }
            start = end + 3;
        }
    }
}

// The travel times on the sheet: under each line "von nach t1 t2 ..." the
// rows "from y1 y2 ...".
TravelTimes readSheetTimes(const std::string& text) {
    TravelTimes times;
    std::vector<int> targets;
    for (const std::string& line : splitLines(text)) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.size() > 2 && words[0] == "von" && words[1] == "nach") {
            targets.clear();
            for (size_t i = 2; i < words.size(); ++i) targets.push_back(std::stoi(words[i]));
            continue;
        }
        if (targets.empty() || words.size() != targets.size() + 1) continue;
        if (words[0].find_first_not_of("0123456789") != std::string::npos) continue;
        for (size_t i = 0; i < targets.size(); ++i) times[{std::stoi(words[0]), targets[i]}] = std::stoi(words[i + 1]);
    }
    return times;
}

TEST(OrderSheetScreens, TheSheetShowsTheScoreboardAndTravelTimesOfTheGamesOwnScreens) {
    for (const int16_t torus : {0, 1}) {
        SCOPED_TRACE(torus != 0 ? "torus" : "edges");
        test::PlayByMailGame played = test::playByMailGame(9, 3);
        GameState state = played.state;
        state.options.torusMap = torus;
        state.options.printMode = 0;
        PlayerId player = 0;
        std::vector<int16_t> own;
        for (PlayerId p = FIRST_PLAYER; p <= LAST_PLAYER && own.empty(); ++p) {
            for (int16_t n = 1; n <= state.numSystems; ++n) {
                if (systemAt(state, n).owner == p) own.push_back(n);
            }
            if (!own.empty()) player = p;
        }
        ASSERT_FALSE(own.empty());
        state.playerStatus[static_cast<size_t>(player)] = STATUS_PERSON;

        // His turn: the board, the distance table from each of his systems, the end.
        test::TestGame turn;
        turn.game.state = state;
        turn.game.state.systemsAtYearStart = state.systems;
        turn.console.keys({KEY_ESCAPE, ' '});
        for (const int16_t n : own) turn.console.type("l" + std::to_string(n) + "\r ");
        turn.console.type("b");
        playerMenu(turn.game, player);
        const auto& screens = turn.console.screensAtKeyWaits();

        test::TempDirectory dir;
        const std::string path = dir.file("Befehlsbogen.pdf");
        OutputFile output(path);
        {
            PdfDocument pdf(output, "Befehlsbogen");
            test::TestGame sheet;
            sheet.game.state = state;
            drawOrderSheet(pdf.context(), sheet.game, player);
            ASSERT_TRUE(pdf.finish());
        }
        ASSERT_TRUE(output.commit());
        const std::string text = run("pdftotext -layout -f 2 '" + path + "' -");
        const std::string sheetText = collapsed(text);

        // The board: the screen after Esc, row for row.
        size_t boardScreen = 0;
        while (boardScreen < screens.size() && screens[boardScreen].find("\u2588") == std::string::npos) ++boardScreen;
        ASSERT_LT(boardScreen, screens.size());
        int rows = 0;
        for (const std::string& row : splitLines(collapsed(screens[boardScreen]))) {
            if (row.empty()) continue;
            ++rows;
            EXPECT_NE(sheetText.find(row), std::string::npos) << "a row of the board is not on the sheet: " << row;
        }
        EXPECT_EQ(rows, std::min<int>(24, state.numSystems));

        // The travel times: the screens of L with their tables, one for each
        // of his systems, in the order they were asked for.
        TravelTimes onScreen;
        size_t next = boardScreen + 1;
        for (const int16_t n : own) {
            while (next < screens.size() && screens[next].find("\u2588") == std::string::npos) ++next;
            ASSERT_LT(next, screens.size());
            readDistanceScreen(screens[next], n, onScreen);
            ++next;
        }
        EXPECT_EQ(onScreen.size(), own.size() * static_cast<size_t>(state.numSystems));
        const TravelTimes onSheet = readSheetTimes(text);
        EXPECT_EQ(onSheet, onScreen);
        EXPECT_NE(text.find(torus != 0 ? "(Karte als Torus)" : "(Karte mit Rand)"), std::string::npos);
    }
}

}  // namespace
}  // namespace korvane::prnconv
