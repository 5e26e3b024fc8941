// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/arrivals.h"

#include <cstddef>
#include <cstdint>

#include "core/input.h"
#include "core/report.h"
#include "core/star_grid.h"
#include "core/travel.h"
#include "core/years.h"
#include "year/space_battle.h"
#include "year/space_warp.h"

namespace korvane {
namespace {


// Whether a person plays the slot. Ming and the pirates never are, also
// while they are out of the game: Ming can hold a system then (a shipyard
// destruction hands it to him) or receive a defecting fleet, and nobody at
// the keyboard may answer in his place.
bool playedByPerson(const GameState& state, PlayerId slot) {
    return state.playerStatus[static_cast<std::size_t>(slot)] == STATUS_PERSON;
}

void reinforce(Game& game, FleetMovement& fleet) {
    GameState& state = game.state;
    const PlayerId owner = fleet.owner;
    const int16_t target = fleet.target;
    const int16_t ships = fleet.ships;

    // With the option off, only the reinforcements of persons are reported.
    if (state.options.showComputerReinforcements != 0 || playedByPerson(state, owner)) {
        const char* name = playerName(state, owner);
        ReportScreen report(game);
        report.screen("\n %s verstärkt Planetensystem Nr.", name);
        report.screen("%d um %d Raumschiffe.\n", target, ships);
        report.printer(" ", name, " verstaerkt Planetensystem Nr.", target, " um ", ships, " Raumschiffe.");
        report.waitForKey();
    }

    fleet.active = 0;
    StarSystem& system = systemAt(state, target);
    // Summed in 32 bits: two full fleets together exceed what the ceiling allows.
    const int32_t total = int32_t{system.ships} + ships;
    if (total <= MAX_SHIPS) {
        system.ships = static_cast<int16_t>(total);
        return;
    }
    system.ships = MAX_SHIPS;
    // The warp is reported whoever plays the owner.
    reportSpaceWarp(game, target, static_cast<int16_t>(total - MAX_SHIPS));
}

int16_t systemsOwnedBy(const GameState& state, PlayerId slot) {
    int16_t count = 0;
    for (int16_t n = 1; n <= state.numSystems; ++n) {
        if (systemAt(state, n).owner == slot) ++count;
    }
    return count;
}

// Whether the arrived fleet fights: the computer's fleets and the fleets of
// a power without a system always do; a person is asked, and after a no a
// person defending with ships may insist on the fight.
bool fleetFights(Game& game, ReportScreen& report, PlayerId attacker, PlayerId defender, int16_t defenderShips) {
    const GameState& state = game.state;
    const int16_t owned = systemsOwnedBy(state, attacker);
    if (!playedByPerson(state, attacker) || owned == 0) return true;

    report.screen("\n\n");
    report.screen(" %s, wollen Sie wirklich über %s", playerName(state, attacker), playerName(state, defender));
    report.screen(" herfallen (J/N)?\n");
    if (readYesNo(game)) return true;

    if (!playedByPerson(state, defender) || defenderShips == 0) return false;
    report.screen("\n %s, wollen Sie Ihr System ", playerName(state, defender));
    report.screen("trotzdem verteidigen (J/N)?\n");
    return readYesNo(game);
}

// Asks until the attacker names one of his own systems, then sends the fleet
// there from the system it called off. The attacker owns at least one system
// here, so a valid answer exists.
void retreat(Game& game, ReportScreen& report, FleetMovement& fleet) {
    GameState& state = game.state;
    const PlayerId attacker = fleet.owner;
    const char* name = playerName(state, attacker);
    int16_t destination = 0;
    report.screen("\n");
    for (;;) {
        report.screen("\n Wohin soll Ihr Rückzug gehen, %s :\n ", name);
        destination = readNumber(game);
        report.screen("\n");
        if (destination < 1 || destination > state.numSystems) {
            report.screen("\n Falsche Eingabe!\n");
            continue;
        }
        if (systemAt(state, destination).owner != attacker) {
            report.screen("\n Bei %d handelt es sich nicht um eines Ihrer", destination);
            report.screen(" Systeme!\n");
            continue;
        }
        break;
    }
    // Two different systems are at least a year apart, so the fleet is not
    // handled again this year, whatever its slot.
    fleet.arrivalYear = yearsAfter(state.year, travelYears(game, fleet.target, destination));
    fleet.target = destination;
    report.printer(" ", name, " zieht sich zurueck!");
    // No key is awaited; the report ends here.
    flushPrinter(game);
}

void attack(Game& game, FleetMovement& fleet) {
    GameState& state = game.state;
    const PlayerId attacker = fleet.owner;
    const int16_t target = fleet.target;
    StarSystem& system = systemAt(state, target);
    const PlayerId defender = system.owner;
    const int16_t a = fleet.ships;
    const int16_t d = system.ships;
    const char* attackerName = playerName(state, attacker);
    const char* defenderName = playerName(state, defender);

    // The attack report; the question, the retreat or the battle continue
    // on the same screen and in the same printed report.
    ReportScreen report(game);
    report.screen("\n %s greift %s im Planetensystem ", attackerName, defenderName);
    report.screen("Nr.%d\n\n mit %d Raumschiffen an.\n", target, a);
    report.screen("\n Es stehen %d Raumer zur Verteidigung bereit.\n", d);
    report.printer(" ", attackerName, " greift ", defenderName, " im Planetensystem Nr.", target);
    report.printer(" mit ", a, " Raumschiffen an.");
    report.printer(" Es stehen ", d, " Raumer zur Verteidigung bereit.");

    if (!fleetFights(game, report, attacker, defender, d)) {
        retreat(game, report, fleet);
        return;
    }
    if (d == 0) {
        report.screen("\n\n\n %s erobert das System ohne Gegenwehr.\n", attackerName);
        report.printer(" ", attackerName, " erobert das System ohne Gegenwehr.");
        fleet.active = 0;
        system.owner = attacker;
        system.ships = a;  // the shipyards stay and now belong to the conqueror
        report.waitForKey();
        return;
    }
    fightSpaceBattle(game, report, fleet);
}

}  // namespace

void processArrivals(Game& game) {
    GameState& state = game.state;
    // Slot order: fleets arriving at one system in one year meet, one after
    // the other, the state that the ones before them left.
    for (auto& fleet : state.fleets) {
        if (fleet.active == 0 || !yearHasCome(fleet.arrivalYear, state.year)) continue;
        if (fleet.owner == systemAt(state, fleet.target).owner) {
            reinforce(game, fleet);
        } else {
            attack(game, fleet);
        }
    }
}

}  // namespace korvane
