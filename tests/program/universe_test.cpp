// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/universe.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/console.h"
#include "support/test_game.h"

namespace korvane {
namespace {

using Place = std::pair<int16_t, int16_t>;  // row x, column y

// Distinct places for n systems: system k at row (k - 1) % 20, column (k - 1) / 20 * 3.
std::vector<Place> columnPlaces(int systems) {
    std::vector<Place> places;
    for (int k = 1; k <= systems; ++k) places.emplace_back((k - 1) % 20, (k - 1) / 20 * 3);
    return places;
}

// The universe picture built from the layout: two empty lines, row 19 at the
// top, ten blanks, two characters a column, "Mi" for Ming's systems.
std::string expectedPicture(const std::vector<Place>& places, int players) {
    std::vector<std::string> rows(MAP_ROWS, std::string(70, ' '));
    for (size_t i = 0; i < places.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::string label = n > players ? "Mi" : std::string{char('0' + n / 10), char('0' + n % 10)};
        rows[static_cast<size_t>(19 - places[i].first)].replace(static_cast<size_t>(10 + 2 * places[i].second), 2,
                                                                label);
    }
    std::string out = "\n\n";
    for (auto& row : rows) {
        row.erase(row.find_last_not_of(' ') + 1);
        out += row + "\n";
    }
    // The screen text ends with its last row that shows something.
    while (out.size() > 2 && out.ends_with("\n\n")) out.pop_back();
    return out;
}

class UniverseTest : public ::testing::Test {
protected:
    void drawPlaces(const std::vector<Place>& places) {
        for (const auto& [x, y] : places) t.random.expect(20, x).expect(30, y);
    }
    // Ming's shipyards spread evenly: three rounds over all of Ming's systems.
    void drawEvenShipyards(int16_t mingSystems) {
        for (int i = 0; i < 3 * mingSystems; ++i) t.random.expect(mingSystems, static_cast<int16_t>(i % mingSystems));
    }
    // Answers for players, size and conditions, and empty names.
    void answer(int players, int sizeKey, int factor) {
        t.console.keys({'0' + players, '0' + sizeKey, '0' + factor});
        for (int n = 0; n < players; ++n) t.console.keys({KEY_ENTER});
    }
    const std::string& screenAtWait(size_t index) { return t.console.screensAtKeyWaits().at(index); }

    test::TestGame t;
};

TEST_F(UniverseTest, NewGameFromFirstQuestionToAcceptedUniverse) {
    GameState& state = t.state();
    state.year = 7;
    state.rogueStar = {1, 3, 4, 1, 1};
    for (auto& fleet : state.fleets) fleet = {1, 5, 3, 2, 40};
    state.playerNames[5].fill('Z');

    // Rejected keys at the digit questions: a letter (shown), Esc, F1 and an
    // arrow key (not shown); 0 is no answer for the players.
    t.console.type("x").keys({KEY_ESCAPE}).extended(SCAN_F1).type("02");
    t.console.extended(SCAN_UP).type("a1");
    t.console.type("31");
    t.console.type("Anna\r").type("Bert\r");
    t.console.type("qW");
    const std::vector<Place> places = columnPlaces(16);
    drawPlaces(places);
    t.console.type("xJ");
    t.console.type("0");
    drawEvenShipyards(14);

    createUniverse(t.game);

    const std::string dialogue =
        "\n"
        " Geben Sie die Anzahl der Spieler ein (1 bis 9): x02\n"
        "\n\n"
        " 1 = 16 Planetensysteme\n 2 = 26 Planetensysteme\n 3 = 36 Planetensysteme\n"
        " 4 = 46 Planetensysteme\n 5 = 56 Planetensysteme\n 6 = 66 Planetensysteme\n"
        " 7 = 76 Planetensysteme\n 8 = 86 Planetensysteme\n 9 = 96 Planetensysteme\n"
        "\n"
        " Geben Sie die Anzahl der Planetensysteme ein (1 bis 9): a1\n"
        "\n\n"
        " Bei normalen Bedingungen hat ein Spieler 10 Werften und 100 Raumschiffe.\n"
        " Es sind normale oder doppelte Anfangsbedingungen möglich!\n"
        "\n"
        " Geben Sie die Anfangsbedingungen ein (1 oder 2): 3\n";
    const std::string names =
        "\n"
        " Geben Sie den Namen von Spieler Nr.1 ein :\n"
        " Anna\n"
        " Geben Sie den Namen von Spieler Nr.2 ein :\n"
        " Bert\n";
    const std::string wait =
        "\n"
        " Gleich wird Ihnen das Universum angezeigt.\n\n"
        " Wenn es Ihnen gefällt, drücken Sie die J-Taste.\n\n"
        " Wenn nicht, dann einfach die N-Taste drücken\n\n"
        " und schon wird ein neues Universum geschaffen.\n\n\n\n"
        " So, nun drücken Sie erst einmal die W-Taste.\n";
    // Key waits: 6 for the players (x, Esc, F1 twice, 0, 2), 4 for the size,
    // 2 for the conditions, 10 for the names, 2 for W, 2 for J, 1 for the count.
    ASSERT_EQ(t.console.screensAtKeyWaits().size(), 27u);
    EXPECT_EQ(screenAtWait(11), dialogue);
    EXPECT_EQ(screenAtWait(21), names);
    EXPECT_EQ(screenAtWait(22), wait);
    EXPECT_EQ(screenAtWait(23), wait);
    EXPECT_EQ(screenAtWait(24), expectedPicture(places, 2));
    EXPECT_EQ(screenAtWait(25), expectedPicture(places, 2));
    EXPECT_EQ(screenAtWait(26), "\n Wieviel Sternenkarten sollen ausgedruckt werden (0-9):\n");
    EXPECT_EQ(t.console.text(), "\n Wieviel Sternenkarten sollen ausgedruckt werden (0-9): 0\n");
    // The blanks at the ends of the lines, which the screen text drops.
    const std::string written = t.console.transcript();
    for (const char* tail : {"ein : \n Anna", " angezeigt. \n", " J-Taste. \n", " drücken \n", " geschaffen. \n",
                             " W-Taste. \n", "(1 bis 9): x"}) {
        EXPECT_NE(written.find(tail), std::string::npos) << tail;
    }
    EXPECT_EQ(t.console.keysLeft(), 0u);
    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(t.printer.bytes, "");

    EXPECT_EQ(state.numPlayers, 2);
    EXPECT_EQ(state.numSystems, 16);
    EXPECT_EQ(state.year, 7);
    EXPECT_EQ(state.mingHoldings, 14);
    EXPECT_EQ(state.systems[0], StarSystem{});
    for (int16_t n = 1; n <= 16; ++n) {
        const StarSystem& s = state.systems[static_cast<size_t>(n)];
        const Place& p = places[static_cast<size_t>(n - 1)];
        const StarSystem expected =
            n <= 2 ? StarSystem{p.first, p.second, n, 10, 100} : StarSystem{p.first, p.second, PLAYER_MING, 3, 0};
        EXPECT_EQ(s, expected) << "system " << n;
    }
    for (size_t n = 17; n < MAX_SYSTEMS; ++n) EXPECT_EQ(state.systems[n], StarSystem{}) << n;
    const std::vector<PlayerStatus> statuses = {0, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(std::vector<PlayerStatus>(state.playerStatus.begin(), state.playerStatus.end()), statuses);
    const std::vector<std::string> expectedNames = {"Ming", "Anna", "Bert", "", "", "", "", "", "", "", "Pirat"};
    for (size_t slot = 0; slot < PLAYER_SLOTS; ++slot) {
        const std::string stored(state.playerNames[slot].begin(), state.playerNames[slot].end());
        EXPECT_EQ(stored, expectedNames[slot] + std::string(NAME_SIZE - expectedNames[slot].size(), '\0')) << slot;
    }
    EXPECT_EQ(state.rogueStar.active, 0);
    for (const auto& fleet : state.fleets) ASSERT_EQ(fleet, FleetMovement{});
}

TEST_F(UniverseTest, NPlacesEverySystemAnewAndShowsTheNewPicture) {
    answer(1, 1, 1);
    t.console.type("W");
    const std::vector<Place> first = columnPlaces(16);
    std::vector<Place> second;
    for (int k = 0; k < 16; ++k) second.emplace_back(19 - k, 29 - k);
    drawPlaces(first);
    t.console.type("n");
    drawPlaces(second);
    t.console.type("N");
    drawPlaces(first);
    t.console.type("j");
    t.console.type("0");
    drawEvenShipyards(15);

    createUniverse(t.game);

    const auto& screens = t.console.screensAtKeyWaits();
    ASSERT_EQ(screens.size(), 9u);
    EXPECT_EQ(screens[5], expectedPicture(first, 1));
    EXPECT_EQ(screens[6], expectedPicture(second, 1));
    EXPECT_EQ(screens[7], expectedPicture(first, 1));
    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(t.state().systems[1], (StarSystem{0, 0, 1, 10, 100}));
}

TEST_F(UniverseTest, APlaceTakenByAnEarlierSystemIsDrawnAgainWholly) {
    answer(1, 1, 1);
    t.console.type("W");
    // System 1 at (0, 0), where the not yet placed systems still stand: that is no clash.
    // System 3 first draws the place of system 2 and then draws both again;
    // system 4 shares only the row of system 2, which is no clash.
    std::vector<Place> places = {{0, 0}, {5, 5}, {5, 5}, {0, 1}, {5, 6}};
    for (int k = 5; k <= 16; ++k) places.emplace_back(k, 20);
    drawPlaces(places);
    t.console.type("J0");
    drawEvenShipyards(15);

    createUniverse(t.game);

    EXPECT_EQ(t.random.drawsLeft(), 0u);
    std::vector<Place> stored;
    for (int n = 1; n <= 16; ++n) stored.emplace_back(t.state().systems[n].x, t.state().systems[n].y);
    std::vector<Place> expected = places;
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(stored, expected);
}

TEST_F(UniverseTest, NinePlayersOnSixteenSystemsLeaveMingSevenWithTwentyOneShipyards) {
    answer(9, 1, 1);
    t.console.type("W");
    drawPlaces(columnPlaces(16));
    t.console.type("J0");
    // Nine yards go to system 10; the tenth draw on it does not count and is
    // made again; then two for each of systems 11 to 16.
    t.random.expectRepeated(10, 7, 0);
    for (int16_t i = 1; i <= 6; ++i) t.random.expect(7, i).expect(7, i);

    createUniverse(t.game);

    EXPECT_EQ(t.random.drawsLeft(), 0u);
    const GameState& state = t.state();
    EXPECT_EQ(state.mingHoldings, 7);
    for (int16_t n = 1; n <= 9; ++n) {
        EXPECT_EQ(state.systems[n].owner, n);
        EXPECT_EQ(state.playerStatus[n], STATUS_PERSON);
    }
    EXPECT_EQ(state.systems[10].shipyards, 9);
    for (int n = 11; n <= 16; ++n) {
        EXPECT_EQ(state.systems[n].owner, PLAYER_MING);
        EXPECT_EQ(state.systems[n].shipyards, 2) << n;
    }
    EXPECT_EQ(state.playerStatus[PLAYER_PIRATES], STATUS_ABSENT);
}

TEST_F(UniverseTest, OnePlayerOnNinetySixSystemsWithDoubleConditions) {
    answer(1, 9, 2);
    t.console.type("W");
    drawPlaces(columnPlaces(96));
    t.console.type("J0");
    drawEvenShipyards(95);

    createUniverse(t.game);

    const GameState& state = t.state();
    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(state.numSystems, 96);
    EXPECT_EQ(state.mingHoldings, 95);
    EXPECT_EQ(state.systems[1], (StarSystem{0, 0, 1, 20, 200}));
    int yards = 0;
    for (int n = 2; n <= 96; ++n) yards += state.systems[n].shipyards;
    EXPECT_EQ(yards, 285);
}

TEST_F(UniverseTest, NamesAreStoredAsTheirBytesAndCutAtEight) {
    t.state().inputBuffer.fill('Z');  // left over from earlier input
    t.console.type("311");
    // A ninth key is refused; an umlaut is stored as its code, Esc and a
    // control character as they come, a function key not at all.
    t.console.type("Abcdefghi\r");
    t.console.type("Jörg").keys({KEY_ESCAPE, 1}).extended(SCAN_F1).type("\r");
    t.console.type("Jo\r");
    t.console.type("W");
    drawPlaces(columnPlaces(16));
    t.console.type("J0");
    drawEvenShipyards(13);

    createUniverse(t.game);

    auto stored = [&](size_t slot) {
        const auto& name = t.state().playerNames[slot];
        return std::string(name.begin(), name.end());
    };
    EXPECT_EQ(stored(1), std::string("Abcdefgh\0", 9));
    EXPECT_EQ(stored(2), std::string("J\x94rg\x1b\x01\0\0\0", 9));
    EXPECT_EQ(stored(3), std::string("Jo\0\0\0\0\0\0\0", 9));
    // The screen shows the eight characters, and nothing of the refused ninth.
    const std::string& namesScreen = t.console.screensAtKeyWaits().at(3 + 10 + 9 + 2);
    EXPECT_NE(namesScreen.find(" Abcdefgh\n"), std::string::npos) << namesScreen;
    EXPECT_NE(namesScreen.find(" Jörg←☺\n"), std::string::npos) << namesScreen;
}

}  // namespace
}  // namespace korvane
