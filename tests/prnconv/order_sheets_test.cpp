// SPDX-License-Identifier: GPL-3.0-or-later
// prnconv --orders: a page for every player who plays himself, under the
// name of the coming year beside the save, and the game's own messages for
// a save it cannot use.
#include "prnconv/order_sheets.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/temp_directory.h"
#include "printout/play_by_mail_printout.h"
#include "prnconv/order_sheet_page.h"
#include "support/saved_fields.h"

namespace korvane::prnconv {
namespace {

class OrderSheets : public ::testing::Test {
protected:
    void SetUp() override { state_ = test::playByMailGame(3, 6).state; }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void put(const std::string& name, const std::string& bytes) const { test::writeWholeFile(path(name), bytes); }
    std::string get(const std::string& name) const { return test::readWholeFile(path(name)); }
    // Runs the order sheets; returns the status and keeps the messages.
    int run(const std::string& save, const std::string& output = "") {
        std::FILE* errors = std::tmpfile();
        const int status = runOrderSheets(save, output, errors);
        std::rewind(errors);
        messages_.clear();
        for (int c = std::fgetc(errors); c != EOF; c = std::fgetc(errors)) messages_ += static_cast<char>(c);
        std::fclose(errors);
        return status;
    }
    // The sheets of a PDF: the first page of each lists the sheet's pages.
    std::size_t sheets(const std::string& name) const {
        std::FILE* text = popen(("pdftotext '" + path(name) + "' -").c_str(), "r");
        std::string all;
        for (int ch = std::fgetc(text); ch != EOF; ch = std::fgetc(text)) all += static_cast<char>(ch);
        EXPECT_EQ(pclose(text), 0);
        std::size_t n = 0;
        for (auto at = all.find("Dieser Bogen hat"); at != std::string::npos; at = all.find("Dieser Bogen hat", at + 1)) ++n;
        return n;
    }

    test::TempDirectory temp_;
    // Initialised from temp_, so it must stay declared after it.
    std::string dir_ = temp_.path().string();
    GameState state_;
    std::string messages_;
};

TEST_F(OrderSheets, ASheetForEveryPlayerWhoPlaysHimselfBesideTheSave) {
    state_.playerStatus[2] = STATUS_PERSON;
    state_.playerStatus[5] = STATUS_PERSON;
    const std::string save = test::saveFileBytes(state_);
    put("KORVANE2.DTA", save);
    ASSERT_EQ(run(path("KORVANE2.DTA")), 0) << messages_;
    EXPECT_EQ(messages_, "");
    const std::string name = "Befehlsbogen-Jahr-" + std::to_string(orderSheetYear(state_)) + ".pdf";
    const std::string pdf = get(name);
    EXPECT_EQ(sheets(name), 2u);
    EXPECT_NE(pdf.find("/Title (KORVANE Befehlsbogen Jahr " + std::to_string(orderSheetYear(state_)) + ")"),
              std::string::npos);
    EXPECT_EQ(get("KORVANE2.DTA"), save) << "the save is never changed";

    ASSERT_EQ(run(path("KORVANE2.DTA"), path("bogen.pdf")), 0) << messages_;
    EXPECT_EQ(sheets("bogen.pdf"), 2u);
}

// The year word as the game shows it, 0 to 65535, in the file's name, its
// title and the page, also past the half of the word.
TEST_F(OrderSheets, TheYearIsTheGamesYearInNameTitleAndPage) {
    state_.playerStatus[1] = STATUS_PERSON;
    const struct {
        int16_t word;
        const char* shown;
    } cases[] = {{32767, "32767"}, {-32768, "32768"}, {-1, "65535"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        GameState state = state_;
        const int16_t passed = static_cast<int16_t>(c.word - state.year);
        state.year = c.word;
        // The fleets keep the years they are under way.
        for (FleetMovement& fleet : state.fleets) {
            if (fleet.active != 0) fleet.arrivalYear = static_cast<int16_t>(fleet.arrivalYear + passed);
        }
        put("KORVANE2.DTA", test::saveFileBytes(state));
        ASSERT_EQ(run(path("KORVANE2.DTA")), 0) << messages_;
        const std::string name = std::string("Befehlsbogen-Jahr-") + c.shown + ".pdf";
        const std::string pdf = get(name);
        ASSERT_FALSE(pdf.empty()) << "no " << name;
        EXPECT_NE(pdf.find(std::string("/Title (KORVANE Befehlsbogen Jahr ") + c.shown + ")"), std::string::npos);
        std::FILE* text = popen(("pdftotext -f 1 -l 1 '" + path(name) + "' -").c_str(), "r");
        ASSERT_NE(text, nullptr);
        std::string page;
        for (int ch = std::fgetc(text); ch != EOF; ch = std::fgetc(text)) page += static_cast<char>(ch);
        EXPECT_EQ(pclose(text), 0);
        EXPECT_NE(page.find(std::string("Befehlsbogen für das Jahr ") + c.shown + "\n"), std::string::npos) << page;
        std::remove(path(name).c_str());
    }
}

TEST_F(OrderSheets, ASaveItCannotUseIsRefusedWithTheGamesMessage) {
    const std::string whole = test::saveFileBytes(state_);
    std::string otherOrder = whole;
    // Every word swapped; the names (bytes 30..128) stay as they are.
    for (std::size_t i = 0; i < 30; i += 2) std::swap(otherOrder[i], otherOrder[i + 1]);
    for (std::size_t i = 129; i + 1 < otherOrder.size(); i += 2) std::swap(otherOrder[i], otherOrder[i + 1]);
    GameState nobody = state_;
    for (int slot = 1; slot <= 9; ++slot) {
        if (nobody.playerStatus[static_cast<std::size_t>(slot)] == STATUS_PERSON) {
            nobody.playerStatus[static_cast<std::size_t>(slot)] = STATUS_COMPUTER;
        }
    }
    std::string damaged = whole;
    damaged[2] = 0x7f;  // numSystems far beyond the table
    struct Case {
        const char* what;
        std::string bytes;  // empty: no file at all
        const char* message;
        bool hint;
    } cases[] = {
        {"missing", "", "KORVANE2.DTA - Fehler beim Öffnen der Datei! Datei oder Verzeichnis nicht gefunden.", false},
        {"short", whole.substr(0, 5000), "KORVANE2.DTA - Datei ist nicht lang genug!", false},
        {"damaged", damaged, "KORVANE2.DTA - Datei ist beschädigt!", false},
        {"other byte order", otherOrder, "KORVANE2.DTA - Datei ist beschädigt!", true},
        {"nobody plays himself", test::saveFileBytes(nobody), "Im Spielstand zieht kein Spieler selbst", false},
    };
    for (const Case& c : cases) {
        std::remove(path("KORVANE2.DTA").c_str());
        if (!c.bytes.empty()) put("KORVANE2.DTA", c.bytes);
        EXPECT_EQ(run(path("KORVANE2.DTA")), 1) << c.what;
        EXPECT_NE(messages_.find(c.message), std::string::npos) << c.what << ": " << messages_;
        EXPECT_EQ(messages_.find("dtaconv") != std::string::npos, c.hint) << c.what << ": " << messages_;
        EXPECT_EQ(messages_.rfind("prnconv: ", 0), 0u) << c.what;
        EXPECT_EQ(std::system(("test $(ls -A '" + dir_ + "' | grep -vx KORVANE2.DTA | wc -l) = 0").c_str()), 0)
            << c.what << ": an output was left";
    }
    // A name is shown as the other messages show it: an escape as \\033, an
    // umlaut as it is, and the reason why it cannot be opened.
    EXPECT_EQ(run(path("J\xc3\xbcrgen\x1b[2J")), 1);
    EXPECT_EQ(messages_, "prnconv: " + path("J\xc3\xbcrgen\\033[2J") +
                             " - Fehler beim Öffnen der Datei! Datei oder Verzeichnis nicht gefunden.\n");
    // The game's files are never written over.
    put("KORVANE2.DTA", test::saveFileBytes(state_));
    EXPECT_EQ(run(path("KORVANE2.DTA"), path("KORVANE.PRN")), 1);
    EXPECT_EQ(run(path("KORVANE2.DTA"), path("KORVANE2.DTA")), 1);
    EXPECT_EQ(get("KORVANE2.DTA"), test::saveFileBytes(state_));
}

}  // namespace
}  // namespace korvane::prnconv
