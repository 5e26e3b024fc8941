// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of numbers in the player's guide, computed from the game's own
// code: the travel times from travelYears, the space battle from the
// defender's edge and the scaled random draw, the events' chances by running
// each event with every value of its first draws.
//
//   guide_tables check GUIDE    exits 1 when a table in GUIDE differs
//   guide_tables update GUIDE   rewrites the tables in GUIDE
//   guide_tables                writes all tables to standard output
//
// A table sits in the guide between "<!-- erzeugt: NAME -->" and
// "<!-- ende: NAME -->".
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/random.h"
#include "core/travel.h"
#include "events/black_hole.h"
#include "events/intelligence.h"
#include "events/kane.h"
#include "events/pirate_reinforcement.h"
#include "events/press_agency.h"
#include "events/radiation_storm.h"
#include "events/revolt.h"
#include "events/space_quake.h"
#if __has_include("events/rogue_star.h")
#include "events/rogue_star.h"
#define KORVANE_HAS_ROGUE_STAR 1
#endif
#include "support/test_game.h"
#include "year/space_battle.h"

namespace korvane {
namespace {

// ---------------------------------------------------------------- doubles

// A console that answers every key wait with a blank and counts the waits:
// every report of an event ends with one.
class CountingConsole : public Console {
public:
    int keyWaits = 0;
    void pause() override {}

protected:
    int waitForKey() override {
        ++keyWaits;
        return ' ';
    }
};

// Draws given in advance; every later draw is 0. Notes the range of each draw.
class PresetRandom : public RandomSource {
public:
    explicit PresetRandom(std::vector<int16_t> preset) : preset_(std::move(preset)) {}
    int16_t below(int16_t n) override {
        ranges.push_back(n);
        const size_t index = ranges.size() - 1;
        return index < preset_.size() ? preset_[index] : 0;
    }
    std::vector<int16_t> ranges;

private:
    std::vector<int16_t> preset_;
};

// ---------------------------------------------------------------- events

using Setup = std::function<void(GameState&)>;
using Event = std::function<void(Game&)>;

struct Run {
    bool reported = false;
    std::vector<int16_t> ranges;
};

Run runEvent(const Setup& setup, const Event& event, const std::vector<int16_t>& preset) {
    CountingConsole console;
    test::MemoryPrinter printer;
    PresetRandom random(preset);
    test::MemoryFiles files;
    Game game(console, printer, random, files);
    setup(game.state);
    event(game);
    return {console.keyWaits > 0, random.ranges};
}

// The chance that the event reports, over every value of its first `depth`
// draws, each value of a draw 0..n-1 counting 1/n.
double reportChance(const Setup& setup, const Event& event, int depth, std::vector<int16_t> preset = {}) {
    const Run probe = runEvent(setup, event, preset);
    if (static_cast<int>(preset.size()) >= depth || probe.ranges.size() <= preset.size()) return probe.reported ? 1.0 : 0.0;
    const int16_t n = probe.ranges[preset.size()];
    if (n <= 1) {
        preset.push_back(0);
        return reportChance(setup, event, depth, preset);
    }
    double sum = 0.0;
    for (int16_t value = 0; value < n; ++value) {
        std::vector<int16_t> next = preset;
        next.push_back(value);
        sum += reportChance(setup, event, depth, next);
    }
    return sum / n;
}

// The range of the event's first draw.
int16_t firstRange(const Setup& setup, const Event& event) {
    const Run probe = runEvent(setup, event, {});
    return probe.ranges.empty() ? 0 : probe.ranges.front();
}

// A universe of 16 systems with two players; Ming holds the others, each
// with 50 ships and 3 shipyards.
void universe(GameState& state) {
    test::setUpUniverse(state, 2, 16);
    for (int16_t n = 1; n <= 16; ++n) {
        state.systems[static_cast<size_t>(n)].ships = 50;
        state.systems[static_cast<size_t>(n)].shipyards = 3;
    }
    state.year = 10;
    state.options.disasterFactor = 1;
    state.options.fleetDisasterFactor = 1;
}

Setup withFactors(int16_t disaster, int16_t fleet) {
    return [=](GameState& state) {
        universe(state);
        state.options.disasterFactor = disaster;
        state.options.fleetDisasterFactor = fleet;
    };
}

// "1 zu 20", or "jedes Jahr" for a certain event.
std::string oneIn(double chance) {
    if (chance >= 1.0) return "jedes Jahr";
    return "1 zu " + std::to_string(static_cast<int>(std::lround(1.0 / chance)));
}

std::string percent(double chance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f %%", chance * 100.0);
    return text;
}

// With one decimal, a decimal comma.
std::string percent1(double chance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", chance * 100.0);
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::string naturalDisasterTable() {
    std::ostringstream out;
    out << "| Faktor |";
#ifdef KORVANE_HAS_ROGUE_STAR
    out << " Irrläufer-Stern |";
#endif
    out << " Kanes Flaggschiff | Raumbeben |\n|---|";
#ifdef KORVANE_HAS_ROGUE_STAR
    out << "---|";
#endif
    out << "---|---|\n";
    for (int16_t factor = 1; factor <= 9; ++factor) {
        const Setup setup = withFactors(factor, 1);
        out << "| " << factor << " |";
#ifdef KORVANE_HAS_ROGUE_STAR
        out << " " << oneIn(reportChance(setup, rogueStarEvent, 1)) << " |";
#endif
        out << " " << oneIn(reportChance(setup, kaneEvent, 1)) << " | " << oneIn(reportChance(setup, spaceQuakeEvent, 1))
            << " |\n";
    }
    return out.str();
}

// Ten fleets of 50 ships in flight, in the lowest slots, against Ming.
Setup withFleets(int16_t fleetFactor) {
    return [=](GameState& state) {
        withFactors(1, fleetFactor)(state);
        for (size_t slot = 0; slot < 10; ++slot) state.fleets[slot] = FleetMovement{1, 12, 1, 16, 50};
    };
}

// The slots drawn from, and the chance with ten fleets in flight.
std::string slotsAndChance(int16_t factor, const Event& event) {
    std::string chance = percent1(reportChance(withFleets(factor), event, 1));
    return std::to_string(firstRange(withFactors(1, factor), event)) + " (" + chance + ")";
}

std::string fleetDisasterTable() {
    std::ostringstream out;
    out << "| Faktor | Strahlensturm | Schwarzes Loch | Presseagentur | Raumüberwachung |\n|---|---|---|---|---|\n";
    for (int16_t factor = 1; factor <= 9; ++factor) {
        out << "| " << factor << " | " << slotsAndChance(factor, radiationStormEvent) << " | "
            << slotsAndChance(factor, blackHoleEvent) << " | " << slotsAndChance(factor, pressAgencyEvent) << " | "
            << slotsAndChance(factor, spaceSurveillanceEvent) << " |\n";
    }
    return out.str();
}

std::string otherEventsTable() {
    // The pirates in the game with one system of their own.
    const Setup pirates = [](GameState& state) {
        universe(state);
        state.systems[16].owner = PLAYER_PIRATES;
        state.playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
    };
    // Every system Ming's: the chance once a Ming system is drawn.
    const Setup allMing = [](GameState& state) {
        universe(state);
        for (int16_t n = 1; n <= 16; ++n) state.systems[static_cast<size_t>(n)].owner = PLAYER_MING;
        state.playerStatus[1] = state.playerStatus[2] = STATUS_ABSENT;
    };
    // One system that may revolt: number 10, a player's, with 9 ships.
    const Setup oneWeakSystem = [](GameState& state) {
        universe(state);
        state.systems[10].owner = 1;
        state.systems[10].ships = 9;
    };
    std::ostringstream out;
    out << "| Ereignis | Wann | Chance |\n|---|---|---|\n";
    out << "| Piratenverstärkung | solange die Piraten im Spiel sind | " << oneIn(reportChance(pirates, pirateReinforcementEvent, 1))
        << " |\n";
    out << "| Spionagedienst | das ausgeloste System gehört Ming | " << percent(reportChance(allMing, spyServiceEvent, 2))
        << " |\n";
    out << "| Revolte | je System ab Nr. 10, das nicht Ming gehört und weniger als 10 Raumschiffe hat | "
        << oneIn(reportChance(oneWeakSystem, revoltEvent, 1)) << " |\n";
    return out.str();
}

// ---------------------------------------------------------------- battle

// The chance that one step of the battle costs the attacker a ship: the
// share of the 32768 raw draws whose scaled roll plus the edge reaches 50.
double attackerLosesStep(int16_t attackers, int16_t defenders) {
    // How many of the raw draws give each roll 0..99.
    static const std::vector<int> rawDraws = [] {
        std::vector<int> counts(100, 0);
        for (int raw = 0; raw < 32768; ++raw) ++counts[static_cast<size_t>(scaleDraw(raw, 100))];
        return counts;
    }();
    const double edge = defenderEdge(attackers, defenders);
    int losing = 0;
    for (int roll = 0; roll < 100; ++roll)
        if (roll + edge >= 50.0) losing += rawDraws[static_cast<size_t>(roll)];
    return losing / 32768.0;
}

std::string battleStepTable() {
    const int pairs[][2] = {{1, 1}, {100, 100}, {50, 100}, {100, 50}, {10, 100}, {100, 10}, {10, 1000}, {1000, 10}};
    std::ostringstream out;
    out << "| Angreifer | Verteidiger | Vorteil | Angreifer verliert den Schritt |\n|---|---|---|---|\n";
    for (const auto& pair : pairs) {
        const auto a = static_cast<int16_t>(pair[0]);
        const auto d = static_cast<int16_t>(pair[1]);
        char edge[16];
        std::snprintf(edge, sizeof edge, "%+.2f", defenderEdge(a, d));
        for (char& c : edge)
            if (c == '.') c = ',';  // the German decimal comma
        out << "| " << a << " | " << d << " | " << edge << " | " << percent(attackerLosesStep(a, d)) << " |\n";
    }
    return out.str();
}

// Rows: the defenders; columns: the attackers as a share of them.
std::string battleWinTable() {
    const std::vector<int> defenders = {10, 20, 50, 100, 200, 500};
    const std::vector<int> shares = {50, 90, 100, 110, 125, 150, 200};
    const int most = 1000;
    // win[a][d]: the chance that a attackers beat d defenders.
    std::vector<std::vector<double>> win(most + 1, std::vector<double>(most + 1, 0.0));
    for (int a = 1; a <= most; ++a) {
        win[a][0] = 1.0;
        for (int d = 1; d <= most; ++d) {
            const double lose = attackerLosesStep(static_cast<int16_t>(a), static_cast<int16_t>(d));
            win[a][d] = lose * win[a - 1][d] + (1.0 - lose) * win[a][d - 1];
        }
    }
    std::ostringstream out;
    out << "| Verteidiger |";
    for (int share : shares) out << " " << share << " % |";
    out << "\n|---|";
    for (size_t i = 0; i < shares.size(); ++i) out << "---|";
    out << "\n";
    for (int d : defenders) {
        out << "| " << d << " |";
        for (int share : shares) {
            const int a = d * share / 100;
            out << " " << percent(win[static_cast<size_t>(a)][static_cast<size_t>(d)]) << " (" << a << ") |";
        }
        out << "\n";
    }
    return out.str();
}

// ---------------------------------------------------------------- travel

std::string travelTable() {
    const int rows[] = {0, 1, 2, 3, 5, 10, 19};
    const int columns[] = {0, 1, 2, 5, 10, 15, 29};
    CountingConsole console;
    test::MemoryPrinter printer;
    PresetRandom random({});
    test::MemoryFiles files;
    Game game(console, printer, random, files);
    test::setUpUniverse(game.state, 1, 16);
    std::ostringstream out;
    out << "| Zeilen \\ Spalten |";
    for (int dy : columns) out << " " << dy << " |";
    out << "\n|---|";
    for (size_t i = 0; i < std::size(columns); ++i) out << "---|";
    out << "\n";
    for (int dx : rows) {
        out << "| " << dx << " |";
        for (int dy : columns) {
            game.state.systems[1].x = 0;
            game.state.systems[1].y = 0;
            game.state.systems[2].x = static_cast<int16_t>(dx);
            game.state.systems[2].y = static_cast<int16_t>(dy);
            out << " " << travelYears(game, 1, 2) << " |";
        }
        out << "\n";
    }
    return out.str();
}

// ---------------------------------------------------------------- the guide

std::map<std::string, std::string> allTables() {
    return {
        {"reisezeiten", travelTable()},
        {"kampf-schritt", battleStepTable()},
        {"kampf-sieg", battleWinTable()},
        {"naturkatastrophen", naturalDisasterTable()},
        {"flottenkatastrophen", fleetDisasterTable()},
        {"weitere-ereignisse", otherEventsTable()},
    };
}

// Replaces every table of the guide by its computed text; notes the names
// that differ and those the guide lacks.
std::string withTables(const std::string& guide, const std::map<std::string, std::string>& tables,
                       std::vector<std::string>& differing, std::vector<std::string>& missing) {
    std::string result = guide;
    for (const auto& [name, table] : tables) {
        const std::string begin = "<!-- erzeugt: " + name + " -->\n";
        const std::string end = "<!-- ende: " + name + " -->";
        const size_t start = result.find(begin);
        const size_t stop = start == std::string::npos ? std::string::npos : result.find(end, start);
        if (stop == std::string::npos) {
            missing.push_back(name);
            continue;
        }
        const size_t content = start + begin.size();
        if (result.compare(content, stop - content, table) != 0) differing.push_back(name);
        result.replace(content, stop - content, table);
    }
    return result;
}

int run(int argc, char** argv) {
    const auto tables = allTables();
    if (argc == 1) {
        for (const auto& [name, table] : tables) std::cout << "<!-- erzeugt: " << name << " -->\n" << table << "<!-- ende: " << name << " -->\n\n";
        return 0;
    }
    const std::string mode = argv[1];
    if (argc != 3 || (mode != "check" && mode != "update")) {
        std::cerr << "usage: guide_tables [check|update GUIDE]\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << argv[2] << ": cannot read\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> differing;
    std::vector<std::string> missing;
    const std::string updated = withTables(text.str(), tables, differing, missing);
    for (const auto& name : missing) std::cerr << argv[2] << ": no table \"" << name << "\"\n";
    if (mode == "update") {
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << updated;
        if (!out) return 2;
        for (const auto& name : differing) std::cerr << argv[2] << ": table \"" << name << "\" updated\n";
        return missing.empty() ? 0 : 1;
    }
    for (const auto& name : differing)
        std::cerr << argv[2] << ": table \"" << name << "\" differs from the game (update with: guide_tables update "
                  << argv[2] << ")\n";
    return differing.empty() && missing.empty() ? 0 : 1;
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) { return korvane::run(argc, argv); }
