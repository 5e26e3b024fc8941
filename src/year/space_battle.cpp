// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/space_battle.h"

#include <algorithm>
#include <cstddef>

#include "core/console_helpers.h"
#include "core/random.h"
#include "core/star_grid.h"

namespace korvane {
namespace {

constexpr double RATIO_WEIGHT = 2.0;
constexpr double SIZE_DIVISOR = 100.0;
constexpr double EDGE_LIMIT = 25.0;
constexpr double LOSS_THRESHOLD = 50.0;
constexpr int16_t SHIPYARD_LOSS_RANGE = 300;  // one step in 300 moves a shipyard


// One step in 300 costs the contested system a shipyard, which goes to a
// system drawn at random (the contested one included) unless that one is full.
void maybeMoveShipyard(Game& game, int16_t target) {
    GameState& state = game.state;
    if (randomBelow(game, SHIPYARD_LOSS_RANGE) != 0) return;
    StarSystem& contested = systemAt(state, target);
    if (contested.shipyards <= 0) return;
    --contested.shipyards;
    receiveShipyard(systemAt(state, drawAnySystem(game)));
}

}  // namespace

double defenderEdge(int16_t attackerShips, int16_t defenderShips) {
    const int a = attackerShips;
    const int d = defenderShips;
    double edge = d >= a ? RATIO_WEIGHT * (d + 1) / (a + 1) : -RATIO_WEIGHT * (a + 1) / (d + 1);
    edge = edge + d / SIZE_DIVISOR * 2.0 - a / SIZE_DIVISOR * 2.0;
    return std::clamp(edge, -EDGE_LIMIT, EDGE_LIMIT);
}

void showBattleLine(Game& game, PlayerId attacker, PlayerId defender, int16_t attackerShips, int16_t defenderShips,
                    double roll) {
    delay(game);
    delay(game);
    // Two rows up, so that the line's leading line feed lands on the row of
    // the previous line and overwrites it. At the top the cursor stays in
    // row 1, at column 1 all the same.
    Console& console = game.console;
    for (int i = 0; i < 2; ++i) console.moveCursor(1, std::max(1, console.cursorRow() - 1));
    const char* attackerName = playerName(game.state, attacker);
    const char* defenderName = playerName(game.state, defender);
    if (roll >= LOSS_THRESHOLD) {
        console.print("\n %s: %d*    %s: %d   \n", attackerName, attackerShips, defenderName, defenderShips);
    } else {
        console.print("\n %s: %d     %s: %d*  \n", attackerName, attackerShips, defenderName, defenderShips);
    }
}

void fightSpaceBattle(Game& game, ReportScreen& report, FleetMovement& fleet) {
    GameState& state = game.state;
    const PlayerId attacker = fleet.owner;
    const int16_t target = fleet.target;
    const PlayerId defender = systemAt(state, target).owner;
    int16_t a = fleet.ships;
    int16_t d = systemAt(state, target).ships;

    report.screen("\n\n Es kommt zu einer Raumschlacht!\n");
    report.screen("\n\n");
    report.printer(" Es kommt zu einer Raumschlacht!");

    // Every step costs exactly one side one ship.
    while (a > 0 && d > 0) {
        const double roll = randomBelow(game, 100) + defenderEdge(a, d);
        if (roll >= LOSS_THRESHOLD) {
            --a;
        } else {
            --d;
        }
        showBattleLine(game, attacker, defender, a, d, roll);
        maybeMoveShipyard(game, target);
    }

    fleet.active = 0;
    StarSystem& contested = systemAt(state, target);
    if (a > 0) {
        const char* name = playerName(state, attacker);
        report.screen("\n Und %s erobert das System mit", name);
        report.screen(" %d verbleibenden Raumschiffen!\n", a);
        report.printer(" Und ", name, " erobert das System mit ", a, " verbleibenden Raumschiffen!");
        contested.owner = attacker;
        contested.ships = a;
    } else {
        const char* name = playerName(state, defender);
        report.screen("\n Und %s verteidigt das System mit", name);
        report.screen(" %d verbleibenden Raumschiffen!\n", d);
        report.printer(" Und ", name, " verteidigt das System mit ", d, " verbleibenden Raumschiffen!");
        contested.ships = d;
    }
    report.waitForKey("\n\n Bitte eine Taste drücken : \n");
}

}  // namespace korvane
