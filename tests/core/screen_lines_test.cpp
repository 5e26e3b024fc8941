// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/screen_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cp437.h"

namespace korvane {
namespace {

constexpr const char* kPrompt = "\n\n\n Bitte eine Taste drücken : \n";

void write(Screen& screen, const std::string& utf8) {
    for (char c : utf8ToCp437(utf8)) screen.write(static_cast<uint8_t>(c));
}

std::string atKeyWait(ScreenLines& lines, const Screen& screen) {
    std::string out;
    lines.atKeyWait(screen, out);
    return out;
}

TEST(ScreenLines, ReportScreenIsItsRowsWithThePromptLastAndNothingWhenUnchanged) {
    Screen screen;
    ScreenLines lines(true);
    write(screen, "\n                                     Jahr 3\n");
    write(screen, "\n Ming verstärkt Planetensystem Nr.7 um 12 Raumschiffe.\n");
    write(screen, kPrompt);
    EXPECT_EQ(atKeyWait(lines, screen),
              "                                     Jahr 3\n"
              "\n"
              " Ming verstärkt Planetensystem Nr.7 um 12 Raumschiffe.\n"
              "\n"
              " Bitte eine Taste drücken :");
    // A wrong key changes nothing: nothing is written again.
    EXPECT_EQ(atKeyWait(lines, screen), "");
    // Nor when the same screen is cleared and drawn anew.
    screen.clear();
    write(screen, "\n                                     Jahr 3\n");
    write(screen, "\n Ming verstärkt Planetensystem Nr.7 um 12 Raumschiffe.\n");
    write(screen, kPrompt);
    EXPECT_EQ(atKeyWait(lines, screen), "");

    // The next screen begins on a line of its own, with only its own rows.
    screen.clear();
    write(screen, "\n Zweiter Bericht\n");
    write(screen, kPrompt);
    EXPECT_EQ(atKeyWait(lines, screen), "\n Zweiter Bericht\n\n Bitte eine Taste drücken :");
}

TEST(ScreenLines, ChangedRowsOnlyWithTheWaitingRowLast) {
    Screen screen;
    ScreenLines lines(true);
    write(screen, "Zeile eins\nZeile zwei\nZeile drei\nWahl : ");
    atKeyWait(lines, screen);
    // The menu redrawn in place with one row changed and the prompt again.
    screen.moveCursor(1, 2);
    write(screen, "Zeile 2   ");
    screen.moveCursor(8, 4);
    EXPECT_EQ(atKeyWait(lines, screen), "\nZeile 2\nWahl : ");
    // Two rows that changed with an unchanged one between: no empty line for it.
    screen.moveCursor(1, 1);
    write(screen, "Eins");
    screen.moveCursor(1, 3);
    write(screen, "Drei");
    screen.moveCursor(8, 4);
    EXPECT_EQ(atKeyWait(lines, screen), "\nEinse eins\nDreie drei\nWahl : ");
}

TEST(ScreenLines, TypedCharactersFollowTheOpenPromptAndAnErasedOneRewritesIt) {
    Screen screen;
    ScreenLines lines(true);
    write(screen, "\n Name des 1. Spielers : ");
    EXPECT_EQ(atKeyWait(lines, screen), " Name des 1. Spielers : ");
    screen.write(148);  // ö, as readLine writes a stored character
    EXPECT_EQ(atKeyWait(lines, screen), "ö");
    screen.write('r');
    EXPECT_EQ(atKeyWait(lines, screen), "r");
    write(screen, "\b \b");
    EXPECT_EQ(atKeyWait(lines, screen), "\n Name des 1. Spielers : ö");
    std::string out;
    lines.endLine(out);
    lines.endLine(out);
    EXPECT_EQ(out, "\n");

    // An answer that brings more rows: the answer after its question first.
    screen.clear();
    ScreenLines menu(true);
    write(screen, "\n Anzahl (1 bis 9): ");
    atKeyWait(menu, screen);
    write(screen, "2\n\n 1 = 16\n 2 = 26\n\n Wahl : ");
    EXPECT_EQ(atKeyWait(menu, screen), "2\n\n 1 = 16\n 2 = 26\n\n Wahl : ");
}

TEST(ScreenLines, BlankRunsCollapseAndTheCursorRowCountsUpToTheCursor) {
    Screen screen;
    ScreenLines lines(true);
    write(screen, "\n\n\nOben\n\n\n\n\nUnten\n\n   ");
    // The cursor stands on a row of blanks only: the row above with text is
    // the one waited on.
    EXPECT_EQ(atKeyWait(lines, screen), "Oben\n\nUnten");
    screen.clear();
    EXPECT_EQ(atKeyWait(lines, screen), "");  // a blank screen writes nothing
    write(screen, "Wahl (1/2)  ");
    EXPECT_EQ(atKeyWait(lines, screen), "\nWahl (1/2)  ");
}

TEST(ScreenLines, GlyphsAsUtf8OrAsAsciiStandIns) {
    const std::string row = "\x84\x94\x81\x8E\x99\x9A\xE1 \xDB 07\xDB\x01\xFF|";
    struct Case {
        bool utf8;
        const char* expected;
    };
    for (const Case& c : {Case{true, "äöüÄÖÜß █ 07█☺ |"}, Case{false, "aeoeueAeOeUess # 07#? |"}}) {
        Screen screen;
        ScreenLines lines(c.utf8);
        for (char byte : row) screen.writeGlyph(static_cast<uint8_t>(byte));
        screen.write('\n');
        EXPECT_EQ(atKeyWait(lines, screen), c.expected) << (c.utf8 ? "UTF-8" : "ASCII");
    }
}

TEST(ScreenLines, ABattleWritesItsOpeningAtThePauseAndItsResultAtTheKeyWait) {
    Screen screen;
    ScreenLines lines(true);
    std::string out;
    write(screen, "\n Karl greift Ming im Planetensystem Nr.4\n\n mit 3 Raumschiffen an.\n\n");
    EXPECT_TRUE(lines.atPause(screen, out));
    EXPECT_EQ(out, " Karl greift Ming im Planetensystem Nr.4\n\n mit 3 Raumschiffen an.");
    out.clear();
    for (int ships = 3; ships >= 0; --ships) {
        screen.moveCursor(1, 6);
        write(screen, "\n Karl: " + std::to_string(ships) + "    Ming: 2 \n");
        EXPECT_FALSE(lines.atPause(screen, out));
    }
    EXPECT_EQ(out, "");
    write(screen, "\n Ming hat gewonnen.");
    write(screen, kPrompt);
    EXPECT_EQ(atKeyWait(lines, screen),
              "\n\n Karl: 0    Ming: 2\n\n Ming hat gewonnen.\n\n Bitte eine Taste drücken :");
}

TEST(ScreenLines, AForgottenScreenIsWrittenWhole) {
    Screen screen;
    ScreenLines lines(true);
    write(screen, "Eins\nZwei : ");
    atKeyWait(lines, screen);
    std::string out;
    lines.endLine(out);
    lines.forget();
    EXPECT_EQ(atKeyWait(lines, screen), "Eins\nZwei : ");
}

TEST(ScreenLines, TellsATypedCharacterFromAnAnswerTheGameWentOnWith) {
    Screen screen;
    ScreenLines lines(true);
    write(screen, "Zahl : ");
    atKeyWait(lines, screen);
    EXPECT_TRUE(lines.showsAtMostTyped(screen, '5'));  // ignored, or read hidden
    Screen typed = screen;
    typed.write('5');
    EXPECT_TRUE(lines.showsAtMostTyped(typed, '5'));
    EXPECT_FALSE(lines.showsAtMostTyped(typed, '6'));
    Screen more = typed;
    more.write('!');
    EXPECT_FALSE(lines.showsAtMostTyped(more, '5'));
    Screen next = screen;
    next.clear();
    write(next, "Zahl : ");
    EXPECT_FALSE(lines.showsAtMostTyped(next, '5'));  // a new screen: the answer was taken
}

}  // namespace
}  // namespace korvane
