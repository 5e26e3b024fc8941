// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/elimination.h"

#include <cstddef>
#include <cstdint>

#include "core/game.h"
#include "core/holdings.h"
#include "core/report.h"

namespace korvane {
namespace {

// Systems 1..numSystems and active fleets of one slot: at most 96 + 1000.
int16_t holdingCount(const GameState& state, PlayerId slot) {
    const Holdings holdings = holdingsOf(state, slot);
    return static_cast<int16_t>(holdings.systems + holdings.fleets);
}

void eliminationReport(Game& game, PlayerId slot) {
    const char* name = playerName(game.state, slot);
    ReportScreen report(game);
    report.screen("\n %s hat alle Planeten und Raumschiffe", name);
    report.screen(" verloren\n\n und muß leider ausscheiden!\n");
    report.printer(" ", name, " hat alle Planeten und Raumschiffe verloren");
    report.printer(" und muss leider ausscheiden!");
    report.waitForKey();
}

}  // namespace

void eliminateDefeated(Game& game) {
    GameState& state = game.state;
    for (PlayerId slot = 0; slot < PLAYER_SLOTS; ++slot) {
        PlayerStatus& status = state.playerStatus[static_cast<std::size_t>(slot)];
        // A slot already out is skipped even if it holds something again, so a later call neither
        // reports it nor takes it off numPlayers a second time. For an absent Ming, mingHoldings
        // keeps its last value.
        if (status == STATUS_ABSENT) continue;
        const int16_t count = holdingCount(state, slot);
        // Stored before the zero test, so that the count also drops to 0 in the year Ming leaves.
        if (slot == PLAYER_MING) state.mingHoldings = count;
        if (count != 0) continue;

        status = STATUS_ABSENT;
        if (slot == PLAYER_MING) continue;  // Ming leaves without a word
        // The pirates are not part of numPlayers: when they and one of three players fall in the
        // same year, the count goes from 3 to 2.
        if (slot != PLAYER_PIRATES) --state.numPlayers;
        eliminationReport(game, slot);
    }
}

}  // namespace korvane
