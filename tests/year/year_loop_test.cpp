// SPDX-License-Identifier: GPL-3.0-or-later
// The year as a whole: a scripted game in which every phase of the year
// leaves a mark on the screen and on the printer, so that a phase that is
// dropped, doubled or moved shows up here.
//
// To wire in a phase, give it a mark in setUpMarkedYear and add its row to
// YEAR_PHASES at its place in the year, with the draws it makes and the keys
// its screens take.
#include "year/year_loop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/printer_helpers.h"
#include "support/printed_lines.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// One phase of the year as the scripted game meets it.
struct Phase {
    const char* name;
    std::vector<std::pair<int16_t, int16_t>> draws;  // (n, result) of each randomBelow(n), in order
    std::string keys;                                // the keys its screens take
    std::string screenMark;                          // a text that only this phase writes on the screen
    std::string printerMark;                         // the same on the printer; empty for none
    bool playByMailOnly = false;                     // runs only in play-by-mail mode
};

// The year after setUpMarkedYear, in the order of its phases. Spieler1 loses
// his last system in the revolt and leaves; Spieler2 is the one player left.
const std::vector<Phase> YEAR_PHASES = {
    // Any key but the menu's own leaves the menu.
    {"menu between years", {}, " ", " Spielereingabe :                     beliebige Taste\n", ""},
    {"wait line", {}, "", "\n\n\n Einen Augenblick bitte\n", ""},
    // The turn order: Spieler2, Ming, Spieler1, the pirates (a draw of an
    // absent slot is drawn again).
    {"turn order", {{11, 2}}, "", "", ""},
    // Spieler2 destroys the shipyard of system 1 at his menu; it turns up in system 26.
    {"turn of Spieler2",
     {{26, 25}},
     "Z1\rJB",
     " B     : Eingabe beenden\n\n In welchem System sollen die Werften zerstört werden : 1\n\n"
     "\n Es müssen 10 Schiffe geopfert werden.\n",
     ""},
    {"turn order", {{11, 5}, {11, 0}}, "", "", ""},
    {"turn of Ming", {}, "", " Jahr 9 : Computer zieht für Ming", ""},
    {"turn order", {{11, 1}}, "", "", ""},
    // System 10 with 5 ships stays where it is.
    {"turn of Spieler1", {{100, 99}}, "", " Jahr 9 : Computer zieht für Spieler1", ""},
    {"turn order", {{11, 10}}, "", "", ""},
    {"turn of the pirates", {}, "", " Jahr 9 : Computer zieht für Pirat", ""},
    {"shipyard destruction",
     {},
     " ",
     " Spieler2 beginnt in System Nr.1 damit,\n\n Raumschiffe auf die Werftanlagen",
     " Spieler2 beginnt in System Nr.1 damit,"},
    // System 2 overflows the ceiling; no strike comes.
    {"production",
     {{10, 9}},
     " ",
     " Im Planetensystem 2 kam es zu einer Raumkrümmung!\n\n Es sind 10 Raumschiffe verschwunden!!",
     " Im Planetensystem 2 kam es zu einer Raumkruemmung!"},
    {"space quake",
     {{10, 0}, {17, 10}, {100, 49}, {100, 49}},
     " ",
     " Im Planetensystem Nr.20 kam es zu schweren Raumbeben!",
     " Im Planetensystem Nr.20 kam es zu schweren Raumbeben!"},
    // System 21 has produced its ships by now.
    {"spy service",
     {{26, 20}, {10, 0}},
     " ",
     " betreibt Ming im Planetensystem Nr.21 3 Werften.\n\n Es sind dort 3 Raumschiffe stationiert.",
     " betreibt Ming im Planetensystem Nr.21 3 Werften."},
    {"Kane's flagship",
     {{20, 0}, {26, 21}},
     " ",
     " 'Kane der Verfluchte' ist im System Nr.22",
     " 'Kane der Verfluchte' ist im System Nr.22"},
    {"arrivals",
     {},
     " ",
     " Spieler2 verstärkt Planetensystem Nr.3 um 7 Raumschiffe.",
     " Spieler2 verstaerkt Planetensystem Nr.3 um 7 Raumschiffe."},
    {"radiation storm",
     {{700, 2}, {26, 6}},
     " ",
     " ist ein Flottenverband von Spieler2, der zum\n\n Planetensystem Nr.6 unterwegs war, in einen",
     " Planetensystem Nr.6 unterwegs war, in einen"},
    {"black hole",
     {{700, 3}, {9, 4}},
     " ",
     " Planetensystem Nr.8 unterwegs war, zu nah an\n\n ein Schwarzes Loch gekommen!\n\n Es sind 4",
     " Planetensystem Nr.8 unterwegs war, zu nah an"},
    {"pirate reinforcements",
     {{2, 0}, {64, 10}},
     " ",
     " Die Piraten haben Verstärkung aus einem anderen",
     " Die Piraten haben Verstaerkung aus einem anderen"},
    // A rogue star enters from below at column 12 and strikes Spieler2's
    // system 3 at once, after its entry report and map.
    {"rogue star's entry",
     {{20, 0}, {4, 0}, {28, 11}, {3, 1}},
     "  ",
     " Ein rasend schneller Irrläufer-Stern ist in das \n",
     " Ein rasend schneller Irrlaeufer-Stern ist in das "},
    {"rogue star's hit",
     {},
     "",
     " Der Irrläufer-Stern ist in das System Nr.3 \n\n von Spieler2 eingedrungen! \n",
     " von Spieler2 eingedrungen! "},
    {"printed star maps in the hit report", {}, "0", " Wieviel Sternenkarten sollen ausgedruckt werden", "", true},
    {"rogue star's map after the hit", {}, "  ", "", ""},
    {"press agency",
     {{700, 5}},
     " ",
     " Raumschiffen, den Spieler2 in das Planetensystem Nr.11",
     " Raumschiffen, den Spieler2 in das Planetensystem Nr.11"},
    // Every system from 10 on draws; only system 10 rises.
    {"revolt",
     {{3, 0},
      {3, 1},
      {3, 1},
      {3, 1},
      {3, 1},
      {3, 1},
      {3, 1},
      {3, 1},
      {3, 1},
      {3, 1},
      {3, 1},
      {3, 1},
      {3, 1},
      {3, 1},
      {3, 1},
      {3, 1},
      {3, 1}},
     " ",
     " Mitteilung an Spieler1 :\n\n Im Planetensystem Nr.10 gab es eine Revolte!",
     " Im Planetensystem Nr.10 gab es eine Revolte!"},
    // It sees the fleet that the radiation storm sent on from system 6 to 7.
    {"space surveillance",
     {{500, 2}},
     " ",
     " ist eine Flotte von 30 Raumschiffen ins\n\n Planetensystem Nr.7 unterwegs, und wird\n\n im Jahre 17 dort ankommen!",
     " Planetensystem Nr.7 unterwegs, und wird"},
    {"elimination",
     {},
     " ",
     " Spieler1 hat alle Planeten und Raumschiffe verloren",
     " Spieler1 hat alle Planeten und Raumschiffe verloren"},
    // Year 10 shows the statistics and the map of the owners.
    {"statistics", {}, "  ", " Intergalaktischer Statistiken-Dienst :", " Intergalaktischer Statistiken-Dienst :"},
    {"printed scoreboard", {}, "", "", " Anzeigetafel :"},
    // The form feed ends the printout here; then the disk prompt and the save.
    {"year-end save", {}, "W ", " der das Jahr 10 gespeichert werden soll und\n", "", true},
};

// Year 9, in play-by-mail mode, with the disaster factors left raised from
// the year before: Spieler1 (the computer) holds only system 10 with 5 ships,
// Spieler2 (a person) systems 1 to 3, Ming the rest without ships, and the
// pirates one fleet in flight.
void setUpMarkedYear(GameState& state) {
    test::setUpUniverse(state, 2, 26);
    state.year = 9;
    state.options.printMode = 1;
    state.options.disasterFactor = 5;
    state.options.fleetDisasterFactor = 5;
    state.crashOrders.fill(1);
    state.playerStatus[1] = STATUS_COMPUTER;
    auto set = [&state](int16_t n, PlayerId owner, int16_t shipyards, int16_t ships) {
        StarSystem& system = state.systems[static_cast<size_t>(n)];
        system.owner = owner;
        system.shipyards = shipyards;
        system.ships = ships;
    };
    for (int16_t n = 1; n <= 26; ++n) set(n, PLAYER_MING, 0, 0);
    set(1, 2, 1, 20);     // its shipyard is destroyed, and it revolts
    set(2, 2, 10, 9999);  // production: a space warp
    set(3, 2, 0, 20);
    set(10, 1, 0, 5);                 // the revolt takes it, then Spieler1 leaves
    state.systems[21].shipyards = 3;  // the spy service reports it
    state.mingHoldings = 22;
    state.playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
    state.fleets[0] = {1, 10, 2, 3, 7};    // arrives at Spieler2's system 3
    state.fleets[1] = {1, 12, 2, 5, 4};    // stays on its way
    state.fleets[2] = {1, 12, 2, 6, 30};   // the radiation storm drives it off course, the surveillance sees it
    state.fleets[3] = {1, 12, 2, 8, 10};   // loses ships in the black hole
    state.fleets[4] = {1, 15, 10, 9, 50};  // the pirates' reinforcements join it
    state.fleets[5] = {1, 14, 2, 11, 20};  // defects to Ming
}

// Position of `mark` in `text` after `from`, failing when the mark is missing
// there or occurs more than once in the whole text.
size_t findOnce(const std::string& text, const std::string& mark, size_t from, const char* where) {
    const size_t at = text.find(mark, from);
    EXPECT_NE(at, std::string::npos) << where << ": \"" << mark << "\" missing or out of order";
    if (at == std::string::npos) return from;
    EXPECT_EQ(text.find(mark, at + 1), std::string::npos) << where << ": \"" << mark << "\" more than once";
    return at + mark.size();
}

const std::string NL = "\n\r";

// Queues the draws and keys of the year's phases.
void scriptYear(test::TestGame& t) {
    const bool playByMail = t.state().options.printMode != 0;
    for (const Phase& phase : YEAR_PHASES) {
        if (phase.playByMailOnly && !playByMail) continue;
        for (auto [n, result] : phase.draws) t.random.expect(n, result);
        t.console.type(phase.keys);
    }
}

TEST(YearLoop, EveryPhaseRunsOnceInItsOrder) {
    test::TestGame t;
    setUpMarkedYear(t.state());
    const auto systemsBefore = t.state().systems;
    scriptYear(t);

    runYear(t.game);

    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(t.console.keysLeft(), 0u);
    const std::string screen = t.console.transcript();
    const std::string& printer = t.printer.bytes;
    size_t onScreen = 0;
    size_t onPrinter = 0;
    for (const Phase& phase : YEAR_PHASES) {
        SCOPED_TRACE(phase.name);
        if (!phase.screenMark.empty()) onScreen = findOnce(screen, phase.screenMark, onScreen, "screen");
        if (!phase.printerMark.empty()) onPrinter = findOnce(printer, phase.printerMark, onPrinter, "printer");
    }

    // The printout of the year opens with its heading and ends with a form feed.
    const std::string heading = test::printedYearHeading(10);
    EXPECT_EQ(printer.substr(0, heading.size()), heading);
    ASSERT_FALSE(printer.empty());
    EXPECT_EQ(printer.back(), static_cast<char>(PRINTER_FORM_FEED));
    EXPECT_EQ(printer.find(static_cast<char>(PRINTER_FORM_FEED)), printer.size() - 1);

    const GameState& state = t.state();
    EXPECT_EQ(state.year, 10);
    EXPECT_EQ(state.options.disasterFactor, 1);
    EXPECT_EQ(state.options.fleetDisasterFactor, 1);
    EXPECT_TRUE(state.systemsAtYearStart == systemsBefore);
    for (int16_t order : state.crashOrders) EXPECT_EQ(order, 0);
    EXPECT_EQ(state.numPlayers, 1);
    EXPECT_EQ(state.mingHoldings, 25);  // 24 systems and the fleet that defected
    // Reinforced in the arrivals, then struck by the rogue star, which stays on its course.
    EXPECT_EQ(state.systems[3].ships, 0);
    EXPECT_EQ(state.systems[3].owner, 2);
    EXPECT_TRUE(state.rogueStar == (RogueStar{1, 0, 12, 1, 0}));
    EXPECT_EQ(state.winnerSlot, 2);
    // The year-end save holds the new year.
    ASSERT_EQ(t.files.files.count("KORVANE2.DTA"), 1u);
    int16_t savedYear = 0;
    std::memcpy(&savedYear, t.files.files["KORVANE2.DTA"].data(), sizeof savedYear);
    EXPECT_EQ(savedYear, 10);
}

// Where no key is awaited, the screen is still shown for a moment: the wait
// line, then each computer turn, for whom it moves.
TEST(YearLoop, TheWaitLineAndEachComputerTurnAreShown) {
    test::TestGame t;
    setUpMarkedYear(t.state());
    scriptYear(t);
    t.console.recordScreensAtPauses();
    runYear(t.game);
    const std::vector<std::string>& shown = t.console.screensAtPauses();
    size_t at = 0;
    for (const char* mark : {"\n Einen Augenblick bitte", " Jahr 9 : Computer zieht für Ming", " Jahr 9 : Computer zieht für Spieler1",
                             " Jahr 9 : Computer zieht für Pirat"}) {
        while (at < shown.size() && shown[at].find(mark) == std::string::npos) ++at;
        EXPECT_LT(at, shown.size()) << "not shown, or out of order: " << mark;
    }
}

// Outside play-by-mail mode nothing at all goes to the printer, and the year
// ends without the disk prompt and the save.
TEST(YearLoop, NothingIsPrintedOutsidePlayByMailMode) {
    test::TestGame t;
    setUpMarkedYear(t.state());
    t.state().options.printMode = 0;
    scriptYear(t);
    runYear(t.game);
    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(t.console.keysLeft(), 0u);
    EXPECT_EQ(t.printer.bytes, "");
    EXPECT_EQ(t.console.transcript().find("Diskette"), std::string::npos);
    EXPECT_TRUE(t.files.files.empty());
}

// Ending the game in the menu ends the year before it begins: no turns, no
// phases, the year unchanged, and no player and no Ming holdings left for
// the program. A save made on the way out holds the real counts.
TEST(YearLoop, QuitInTheMenuEndsTheGameBeforeTheYear) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved first" : "not saved");
        test::TestGame t;
        setUpMarkedYear(t.state());
        const auto systemsBefore = t.state().systems;
        t.console.type(save ? "EJJ " : "EJN");  // end the game, with or without the save

        runYear(t.game);

        EXPECT_EQ(t.console.keysLeft(), 0u);
        EXPECT_EQ(t.console.transcript().find("Einen Augenblick bitte"), std::string::npos);
        EXPECT_EQ(t.printer.bytes, "");
        EXPECT_EQ(t.state().quitRequested, 1);
        EXPECT_EQ(t.state().year, 9);
        EXPECT_EQ(t.state().numPlayers, 0);
        EXPECT_EQ(t.state().mingHoldings, 0);
        EXPECT_TRUE(t.state().systems == systemsBefore);
        EXPECT_EQ(t.state().fleets[0].active, 1);
        ASSERT_EQ(t.files.files.count("KORVANE2.DTA"), save ? 1u : 0u);
        if (!save) continue;
        // year, numSystems, numPlayers, mingHoldings
        int16_t words[4] = {};
        std::memcpy(words, t.files.files["KORVANE2.DTA"].data(), sizeof words);
        EXPECT_EQ(words[0], 9);
        EXPECT_EQ(words[2], 2);
        EXPECT_EQ(words[3], 22);
    }
}

}  // namespace
}  // namespace korvane
