// SPDX-License-Identifier: GPL-3.0-or-later
// The order sheet of one player, drawn into a real PDF and read back with
// poppler's tools, as the players and the game master will see it.
#include "prnconv/order_sheet_page.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "platform/temp_directory.h"
#include "prnconv/output_file.h"
#include "prnconv/pdf_document.h"
#include "printout/play_by_mail_printout.h"
#include "support/test_game.h"

namespace korvane::prnconv {
namespace {

// The standard output of a shell command that must succeed.
std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

// The sheets of players, in that order; `pages` gets the number of pages
// of each.
std::string renderSheets(const test::TempDirectory& dir, const GameState& state, const std::vector<int16_t>& players,
                         std::vector<int>* pages = nullptr) {
    const std::string path = dir.file("Befehlsbogen.pdf");
    OutputFile output(path);
    EXPECT_TRUE(output.ok()) << output.error();
    PdfDocument pdf(output, "Befehlsbogen");
    test::TestGame t;
    t.game.state = state;
    for (size_t i = 0; i < players.size(); ++i) {
        if (i > 0) pdf.showPage();
        const int drawn = drawOrderSheet(pdf.context(), t.game, players[i]);
        if (pages != nullptr) pages->push_back(drawn);
    }
    EXPECT_TRUE(pdf.finish());
    EXPECT_TRUE(output.commit()) << output.error();
    return path;
}

// The text of the PDF with every run of blanks made one blank.
std::string plainText(const std::string& pdf, int page) {
    const std::string text = run("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                                 pdf + "' -");
    std::string collapsed;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t';
        if (!blank || collapsed.empty() || collapsed.back() != ' ') collapsed += blank ? ' ' : c;
    }
    return collapsed;
}

// Player 2 "Jürgen" (the umlaut as its code-page-437 byte) plays himself in
// year 12 on 26 systems; the others' systems and fleets carry counts that
// occur nowhere on his sheet if it keeps them hidden.
GameState warInYear12() {
    GameState state;
    state.year = 12;
    state.numSystems = 26;
    state.numPlayers = 3;
    state.playerStatus.fill(STATUS_ABSENT);
    state.playerStatus[PLAYER_MING] = STATUS_COMPUTER;
    setPlayerName(state, PLAYER_MING, "Ming");
    setPlayerName(state, PLAYER_PIRATES, "Pirat");
    setPlayerName(state, 1, "Anna");
    setPlayerName(state, 2, "J\x81rgen");
    setPlayerName(state, 3, "Kurt");
    state.playerStatus[1] = STATUS_COMPUTER;
    state.playerStatus[2] = STATUS_PERSON;
    state.playerStatus[3] = STATUS_PERSON;
    for (int16_t n = 1; n <= 26; ++n) {
        StarSystem& system = state.systems[static_cast<size_t>(n)];
        system.x = static_cast<int16_t>(n % 20);
        system.y = static_cast<int16_t>((n * 7) % 30);
        system.owner = PLAYER_MING;
        system.shipyards = 3;
        system.ships = 40;
    }
    // Jürgen's systems 4 and 17; Anna's 5, Kurt's 9 with their own counts.
    state.systems[4] = {0, 0, 2, 11, 222};
    state.systems[17] = {19, 29, 2, 13, 3456};
    state.systems[5] = {5, 12, 1, 77, 4321};
    state.systems[9].owner = 3;
    state.systems[9].shipyards = 66;
    state.systems[9].ships = 8765;
    state.fleets[0] = {1, 15, 2, 9, 1234};  // Jürgen's, against Kurt
    state.fleets[1] = {1, 14, 3, 4, 5678};  // Kurt's, against Jürgen
    state.fleets[2] = {1, 13, 2, 5, 321};   // Jürgen's, arriving first
    state.mingHoldings = 23;
    return state;
}

TEST(OrderSheetPage, ShowsThePlayersOwnHoldingsAndNothingOfTheOthersCounts) {
    test::TempDirectory dir;
    const GameState state = warInYear12();
    EXPECT_EQ(orderSheetYear(state), 12);
    GameState later = state;
    later.year = -32768;  // the year word counts on past 32767
    EXPECT_EQ(orderSheetYear(later), 32768);
    std::vector<int> pages;
    const std::string pdf = renderSheets(dir, state, {2, 3}, &pages);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], 2) << "the orders, and one page of tables for two systems";
    EXPECT_NE(run("pdfinfo '" + pdf + "'").find("Pages:           " + std::to_string(pages[0] + pages[1])),
              std::string::npos);

    const std::string sheet = plainText(pdf, 1);
    EXPECT_NE(sheet.find("Befehlsbogen für das Jahr 12"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("Spieler Nr.2: Jürgen"), std::string::npos);
    // His systems with shipyards and ships; his fleets by arrival, target, ships.
    EXPECT_NE(sheet.find(" 4 11 222"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("17 13 3456"), std::string::npos);
    EXPECT_NE(sheet.find(" 5 321 13"), std::string::npos);
    EXPECT_NE(sheet.find(" 9 1234 15"), std::string::npos);
    EXPECT_LT(sheet.find(" 5 321 13"), sheet.find(" 9 1234 15"));
    EXPECT_NE(sheet.find("2 Systeme mit 24 Werften und 3678 Raumschiffen; 2 Flotten mit 1555 Raumschiffen"),
              std::string::npos);
    // The form.
    EXPECT_NE(sheet.find("von System"), std::string::npos);
    EXPECT_NE(sheet.find("nach System"), std::string::npos);
    EXPECT_NE(sheet.find("Anzahl der Raumschiffe"), std::string::npos);
    EXPECT_NE(sheet.find("Werftanlagen zerstören"), std::string::npos);
    EXPECT_NE(sheet.find("je Werft werden 10 Raumschiffe geopfert"), std::string::npos) << "the game's price";
    EXPECT_NE(sheet.find("12."), std::string::npos) << "a dozen numbered order lines at least";
    // Nothing of the other powers' strengths, of their fleets or of Ming's.
    for (const char* hidden : {"4321", "77", "8765", "66", "5678", "40"}) {
        EXPECT_EQ(sheet.find(hidden), std::string::npos) << hidden;
    }

    // The tables: what the scoreboard of his turn shows of everybody (the
    // players' counts, not Ming's), and nothing of another's fleets.
    const std::string tables = plainText(pdf, 2);
    EXPECT_NE(sheet.find("Dieser Bogen hat 2 Seiten: 1 Befehle; 2 Ankunft, Verteidigung, Anzeigetafel, Reisezeiten."),
              std::string::npos)
        << sheet;
    EXPECT_NE(tables.find("Seite 2 von 2"), std::string::npos);
    EXPECT_NE(tables.find(" 9 Kurt 66 8765"), std::string::npos) << tables;
    EXPECT_NE(tables.find(" 5 Anna 77 4321"), std::string::npos);
    EXPECT_NE(tables.find(" 6 Ming ? ?"), std::string::npos);
    for (const char* hidden : {"5678", " 40"}) EXPECT_EQ(tables.find(hidden), std::string::npos) << hidden;
    // The answers: his fleet that arrives in year 13 at Anna's system 5, and
    // the defence of his two systems.
    EXPECT_NE(tables.find("Flotte nach System 5, 321 Raumschiffe (jetzt Anna ) angreifen: J / N Rückzug nach System: ____"),
              std::string::npos)
        << tables;
    EXPECT_EQ(tables.find("Flotte nach System 9"), std::string::npos) << "it arrives in year 15";
    EXPECT_NE(tables.find("System 4: verteidigen J / N System 17: verteidigen J / N"), std::string::npos);
    EXPECT_NE(tables.find("(Karte mit Rand)"), std::string::npos);

    // The next sheet is Kurt's own, with his counts and not Jürgen's.
    const std::string kurt = plainText(pdf, pages[0] + 1);
    EXPECT_NE(kurt.find("Spieler Nr.3: Kurt"), std::string::npos);
    EXPECT_NE(kurt.find(" 9 66 8765"), std::string::npos);
    EXPECT_NE(kurt.find(" 4 5678 14"), std::string::npos);
    EXPECT_NE(kurt.find("1 System mit 66 Werften und 8765 Raumschiffen; 1 Flotte mit 5678 Raumschiffen unterwegs."),
              std::string::npos)
        << kurt;
    for (const char* hidden : {"222", "3456", "1234", "321", "4321"}) {
        EXPECT_EQ(kurt.find(hidden), std::string::npos) << hidden;
    }
}

// The map lines of the page as pdftotext -layout sets them: the lines that
// hold a "(NN)" cell or STAR.
std::vector<std::string> mapLines(const std::string& pdf) {
    const std::string text = run("pdftotext -layout -f 1 -l 1 '" + pdf + "' -");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        bool cell = line.find("STAR") != std::string::npos;
        for (size_t at = line.find('('); !cell && at != std::string::npos; at = line.find('(', at + 1)) {
            cell = at + 3 < line.size() && std::isdigit(static_cast<unsigned char>(line[at + 1])) &&
                   std::isdigit(static_cast<unsigned char>(line[at + 2])) && line[at + 3] == ')';
        }
        if (cell) lines.push_back(line);
    }
    return lines;
}

TEST(OrderSheetPage, TheStarMapIsThePrintedMapWithTheRogueStarWhereItIsActive) {
    test::TempDirectory dir;
    GameState state = warInYear12();
    // Every column of the map holds a system: system 26 + y stands in column y.
    state.numSystems = 56;
    for (int16_t y = 0; y < 30; ++y) {
        state.systems[static_cast<size_t>(27 + y)] = {static_cast<int16_t>(y % 7 + 1), y, PLAYER_MING, 1, 1};
    }
    state.systems[4] = {0, 0, 2, 11, 222};     // top left: column 0, row 0
    state.systems[17] = {19, 29, 2, 13, 3456};  // bottom right
    std::vector<std::string> lines = mapLines(renderSheets(dir, state, {2}));
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[0].find("(04)"), lines[0].find('('));
    EXPECT_NE(lines[29].rfind("(17)"), std::string::npos);
    EXPECT_EQ(lines[29].rfind("(17)"), lines[29].rfind(')') - 3);
    EXPECT_EQ(lines[12].find("STAR"), std::string::npos);

    // The rogue star at row 5, column 12 stands over system 5 in line 13.
    state.rogueStar = {1, 5, 12, 1, 1};
    lines = mapLines(renderSheets(dir, state, {2}));
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_NE(lines[12].find("STAR"), std::string::npos) << lines[12];
    EXPECT_EQ(lines[12].find("(05)"), std::string::npos);
    // Out of the universe it is not drawn, wherever it was left.
    state.rogueStar.active = 0;
    lines = mapLines(renderSheets(dir, state, {2}));
    EXPECT_NE(lines[12].find("(05)"), std::string::npos);
}

// The words of a page with their boxes, from pdftotext -bbox.
struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

std::vector<Word> words(const std::string& pdf, int page = 1) {
    const std::string html =
        run("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' -");
    std::vector<Word> found;
    const std::string open = "<word xMin=\"";
    for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        Word w;
        char text[256] = {};
        if (std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]", &w.xMin,
                        &w.yMin, &w.xMax, &w.yMax, text) == 5) {
            w.text = text;
            found.push_back(w);
        }
    }
    return found;
}

// 96 systems, nine players and 300 fleets: the sheet takes as many pages
// as its tables need, and on every page every word stands inside the page,
// none on another, the tables in type of 7 points at least.
TEST(OrderSheetPage, NinetySixSystemsNinePlayersAndThreeHundredFleetsFitOnTheirPagesWithoutOverlap) {
    test::TempDirectory dir;
    GameState state = warInYear12();
    state.numSystems = 96;
    state.numPlayers = 9;
    const char* names[] = {"Anna", "J\x81rgen", "Kurt", "Dora", "Emil", "Frida", "Gustav", "Hanna", "Ida"};
    for (PlayerId p = FIRST_PLAYER; p <= LAST_PLAYER; ++p) {
        state.playerStatus[static_cast<size_t>(p)] = STATUS_PERSON;
        setPlayerName(state, p, names[p - 1]);
    }
    // Jürgen holds every system but each third, which the others hold in turn.
    for (int16_t n = 1; n <= 96; ++n) {
        const PlayerId owner = n % 3 != 0 ? 2 : static_cast<PlayerId>(n / 3 % 9 + 1);
        state.systems[static_cast<size_t>(n)] = {static_cast<int16_t>(n % 20), static_cast<int16_t>(n / 20 * 6 + n % 6),
                                                 owner, static_cast<int16_t>(n % 99), static_cast<int16_t>(9000 + n)};
    }
    state.fleets = {};
    for (int16_t f = 0; f < 300; ++f) {
        state.fleets[static_cast<size_t>(f)] = {1, static_cast<int16_t>(13 + f / 10), 2, static_cast<int16_t>(f % 96 + 1), 7};
    }
    std::vector<int> pages;
    const std::string pdf = renderSheets(dir, state, {2}, &pages);
    const std::string sheet = plainText(pdf, 1);
    // Every system, the first of them and the last.
    EXPECT_NE(sheet.find(" 1 1 9001"), std::string::npos);
    EXPECT_NE(sheet.find("95 95 9095"), std::string::npos);
    EXPECT_EQ(sheet.find("weitere Systeme"), std::string::npos);
    // The fleets that arrive first, and the rest counted in one line.
    const size_t note = sheet.find("und ", sheet.find("Ziel Schiffe Ankunft"));
    ASSERT_NE(note, std::string::npos) << sheet;
    int left = 0;
    int ships = 0;
    ASSERT_EQ(std::sscanf(sheet.c_str() + note, "und %d weitere Flotten mit zusammen %d Raumschiffen", &left, &ships), 2)
        << sheet.substr(note, 80);
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 300 - 60) << "most fleets should be listed";
    EXPECT_EQ(ships, 7 * left);
    EXPECT_NE(sheet.find("1 7 13"), std::string::npos);
    EXPECT_EQ(sheet.find(" 7 42"), std::string::npos) << "the last fleets to arrive are the ones left out";

    // The first page names the pages of the tables; the travel times of 64
    // systems to 96 take several.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GE(pages[0], 4);
    EXPECT_NE(sheet.find("Dieser Bogen hat " + std::to_string(pages[0]) + " Seiten: 1 Befehle; 2 Ankunft"),
              std::string::npos)
        << sheet;
    std::string tables;
    for (int page = 2; page <= pages[0]; ++page) tables += plainText(pdf, page);
    EXPECT_NE(tables.find("Seite " + std::to_string(pages[0]) + " von " + std::to_string(pages[0])), std::string::npos);
    EXPECT_NE(tables.find("24 Ida 24 9024"), std::string::npos) << "the board names every player";
    EXPECT_NE(tables.find("Reisezeiten in Jahren von Ihren Systemen (Karte mit Rand) (Fortsetzung)"), std::string::npos);
    EXPECT_NE(tables.find("von nach 91 92 93 94 95 96"), std::string::npos) << "the last block of targets";
    EXPECT_NE(tables.find("Flotte nach System 9, 7 Raumschiffe (jetzt Dora )"), std::string::npos) << tables;

    // Every word on each page, and no two words on top of each other.
    for (int page = 1; page <= pages[0]; ++page) {
        SCOPED_TRACE(page);
        const std::vector<Word> all = words(pdf, page);
        ASSERT_GT(all.size(), 300u);
        for (const Word& w : all) {
            EXPECT_GE(w.xMin, 30) << w.text;
            EXPECT_LE(w.xMax, A4_WIDTH - 30) << w.text;
            EXPECT_GE(w.yMin, 30) << w.text;
            EXPECT_LE(w.yMax, A4_HEIGHT - 30) << w.text;
            if (page > 1) {
                EXPECT_GE(w.yMax - w.yMin, 7.0) << w.text << ": type below 7 points";
            }
        }
        for (size_t i = 0; i < all.size(); ++i) {
            for (size_t j = i + 1; j < all.size(); ++j) {
                const Word& a = all[i];
                const Word& b = all[j];
                const bool apart = a.xMax <= b.xMin + 0.5 || b.xMax <= a.xMin + 0.5 || a.yMax <= b.yMin + 0.5 ||
                                   b.yMax <= a.yMin + 0.5;
                EXPECT_TRUE(apart) << a.text << " over " << b.text;
            }
        }
    }
}

TEST(OrderSheetPage, APlayerOfAGamePlayedByTheGameItselfGetsAPageThatIsNotBlank) {
    test::TempDirectory dir;
    test::PlayByMailGame game = test::playByMailGame(12, 5);
    game.state.playerStatus[1] = STATUS_PERSON;
    const std::string pdf = renderSheets(dir, game.state, {1});
    EXPECT_NE(plainText(pdf, 1).find("Spieler Nr.1: Jörg"), std::string::npos);
    EXPECT_NE(plainText(pdf, 1).find("Befehlsbogen für das Jahr 12"), std::string::npos);

    // Rendered in grey at 20 pixels per inch: a good share of the pixels is ink.
    run("pdftoppm -gray -r 20 -f 1 -l 1 '" + pdf + "' '" + dir.file("page") + "'");
    const std::string image = test::readWholeFile(dir.file("page-1.pgm"));
    ASSERT_EQ(image.rfind("P5", 0), 0u);
    int width = 0, height = 0, maximum = 0, header = 0;
    ASSERT_EQ(std::sscanf(image.c_str(), "P5 %d %d %d%n", &width, &height, &maximum, &header), 3);
    const std::string pixels = image.substr(static_cast<size_t>(header) + 1);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    size_t ink = 0;
    for (char pixel : pixels) ink += static_cast<unsigned char>(pixel) < 200 ? 1 : 0;
    EXPECT_GT(ink, pixels.size() / 50) << "the page is (nearly) blank";
}

}  // namespace
}  // namespace korvane::prnconv
