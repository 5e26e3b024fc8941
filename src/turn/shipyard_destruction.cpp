// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/shipyard_destruction.h"

#include <cstddef>

#include "core/game.h"
#include "core/input.h"
#include "core/random.h"
#include "core/report.h"
#include "core/star_grid.h"

namespace korvane {
namespace {

// The first rule the order breaks, as its message, or nullptr when it keeps them all.
const char* orderFault(const GameState& state, PlayerId player, int16_t n) {
    // The range check has to come first, because the number is used to look up a system right
    // after it. A typed 0 is refused too, since players count systems from 1.
    if (n < 1 || n > state.numSystems) return "\n Eingabefehler!!!\n";
    const StarSystem& system = systemAt(state, n);
    if (system.owner != player) return "\n Dieses System gehört Ihnen nicht!!!\n";
    if (system.shipyards <= 0) return "\n In diesem System gibt es keine Werften!!!\n";
    // Passing this check means at least one shipyard can be paid for, so the count worked out
    // later in the dialogue never drops to 0.
    if (system.ships < SHIPS_PER_SHIPYARD) return "\n Sie besitzen in diesem System nicht genug Raumer!!!\n";
    return nullptr;
}

// Each destroyed shipyard turns up in a drawn system, the ordering one
// included, unless that system already has the most shipyards a system holds.
void relocateDestroyedShipyards(Game& game, int16_t count) {
    // One draw for each shipyard, so three destroyed ones may end up in three systems or together
    // in one.
    for (int16_t k = 0; k < count; ++k) {
        receiveShipyard(systemAt(game.state, drawAnySystem(game)));
    }
}

// Each passage is written twice, for the screen with umlauts and for the printer with ae, oe and
// ue, so a change of wording belongs in both. The owner is a parameter because the system already
// belongs to Ming when this is called.
void reportRevolt(Game& game, PlayerId owner, int16_t system, int16_t destroyed) {
    const char* name = playerName(game.state, owner);
    ReportScreen report(game);
    report.screen("\n %s beginnt in System Nr.%d damit,\n", name, system);
    report.printer(" ", name, " beginnt in System Nr.", system, " damit,");
    report.screen("\n Raumschiffe auf die Werftanlagen\n");
    report.printer(" Raumschiffe auf die Werftanlagen");
    report.screen("\n herabstürzen zu lassen.\n");
    report.printer(" herabstuerzen zu lassen.");
    if (destroyed >= 2) {
        report.screen("\n %d Werftanlagen werden völlig zerstört.\n", destroyed);
        report.printer(" ", destroyed, " Werftanlagen werden voellig zerstoert.");
    } else {
        report.screen("\n Eine Werftanlage wird völlig zerstört.\n");
        report.printer(" Eine Werftanlage wird voellig zerstoert.");
    }
    report.screen("\n\n Die Bevölkerung findet das gar nicht gut\n");
    report.printer(" Die Bevoelkerung findet das gar nicht gut");
    report.screen("\n und revoltiert!\n");
    report.printer(" und revoltiert!");
    report.waitForKey();
}

}  // namespace

// Nothing in the game state changes before the confirmation: a faulty number or a No leaves ships,
// shipyards and the remembered orders as they were.
void orderShipyardDestruction(Game& game, PlayerId player) {
    Console& console = game.console;
    GameState& state = game.state;
    console.clearScreen();
    console.printText("\n In welchem System sollen die Werften zerstört werden : ");
    const int16_t n = readNumber(game);
    console.printText("\n\n");

    if (const char* fault = orderFault(state, player, n)) {
        console.printText(fault);
        waitForAnyKey(game);
        return;
    }

    StarSystem& system = systemAt(state, n);
    // At most 99 shipyards and 10034 ships: the price stays inside a word.
    int16_t count = system.shipyards;
    // With 7 shipyards and 45 ships, 45 is less than 70, so the count falls to 45 / 10 = 4 and the
    // cost is 40. After the order 3 shipyards and 5 ships remain.
    if (system.ships < count * SHIPS_PER_SHIPYARD) {
        console.printText("\n Es können nicht alle Werften zerstört werden!!!\n");
        count = static_cast<int16_t>(system.ships / SHIPS_PER_SHIPYARD);
    }
    const int16_t cost = static_cast<int16_t>(count * SHIPS_PER_SHIPYARD);
    console.print("\n Es müssen %d Schiffe geopfert werden.\n", cost);
    console.printText("\n Sind Sie sich ganz sicher (J/N)?\n");
    if (!readYesNo(game)) return;

    system.ships = static_cast<int16_t>(system.ships - cost);
    system.shipyards = static_cast<int16_t>(system.shipyards - count);
    // Added rather than assigned, because a player can order destruction in the same system more
    // than once in a turn; the report then gives the sum.
    int16_t& ordered = state.crashOrders[static_cast<std::size_t>(n)];
    ordered = static_cast<int16_t>(ordered + count);
    // Runs after the subtraction, so that the ordering system, if drawn itself, is judged by its
    // reduced number of shipyards.
    relocateDestroyedShipyards(game, count);
}

void executeShipyardDestructions(Game& game) {
    GameState& state = game.state;
    for (int16_t i = 0; i < MAX_SYSTEMS; ++i) {
        int16_t& destroyed = state.crashOrders[static_cast<std::size_t>(i)];
        if (destroyed == 0) continue;
        // The ships and shipyards left in the system go to Ming with it.
        StarSystem& system = systemAt(state, i);
        // Kept before the system changes hands, since the report names the player who lost it.
        const PlayerId owner = system.owner;
        system.owner = PLAYER_MING;
        const int16_t count = destroyed;
        // `destroyed` refers to the stored order itself, hence the copy in `count` before it is
        // cleared. Left standing, the order would set off the same revolt again next year.
        destroyed = 0;
        reportRevolt(game, owner, i, count);
    }
}

}  // namespace korvane
