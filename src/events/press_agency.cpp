// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/press_agency.h"

#include <cstdint>

#include "core/game.h"
#include "core/report.h"
#include "core/star_grid.h"
#include "core/years.h"
#include "events/event_rules.h"

namespace korvane {
namespace {

// Larger fleets are neither won over nor boarded.
constexpr int16_t kMostShipsStruck = 100;

// The fleet already belongs to its new owner when this runs, so the old one has to come in as
// from; ships, target and year are read from the fleet, which the change of sides leaves alone.
void defectionReport(Game& game, const FleetMovement& fleet, PlayerId from, PlayerId to) {
    const char* oldOwner = playerName(game.state, from);
    const char* newOwner = playerName(game.state, to);
    ReportScreen report(game);
    report.screen("\n Intergalaktische Presseagentur :\n");
    report.screen("\n Wie wir soeben erfahren, ist ein Flottenverband von %d\n", fleet.ships);
    // The target's number continues the line.
    report.screen("\n Raumschiffen, den %s in das Planetensystem", oldOwner);
    report.screen(" Nr.%d\n", fleet.target);
    report.screen("\n geschickt hat, zum Gegner übergelaufen und wird\n");
    // The new owner is named as the one being reinforced, since the fleet now flies to a system of
    // its own side.
    report.screen("\n %s dort im Jahre %d verstärken!\n", newOwner, shownYear(fleet.arrivalYear));
    report.printer(" Intergalaktische Presseagentur :");
    report.printer(" Wie wir soeben erfahren, ist ein Flottenverband von ", fleet.ships);
    report.printer(" Raumschiffen, den ", oldOwner, " in das Planetensystem Nr.", fleet.target);
    report.printer(" geschickt hat, zum Gegner uebergelaufen und wird");
    report.printer(" ", newOwner, " dort im Jahre ", PrintedYear{fleet.arrivalYear}, " verstaerken!");
    report.waitForKey();
}

// Here too the fleet's owner field already says pirates, so from carries the player or power who
// lost it.
void distressBuoyReport(Game& game, const FleetMovement& fleet, PlayerId from) {
    const char* oldOwner = playerName(game.state, from);
    ReportScreen report(game);
    report.screen("\n Eine Notboje wurde im Weltall aufgefunden!\n");
    report.screen("\n Der Inhalt der Nachricht ist leider verstümmelt :\n");
    report.screen("\n\n\n ..... an %s .....\n", oldOwner);
    report.screen("\n ..... hier ..... Kommandant der Flotte, die im\n");
    report.screen("\n Jahre %d System Nr.%d verstärken sollte .....\n", shownYear(fleet.arrivalYear), fleet.target);
    report.screen("\n ..... haben sich auf allen %d Schiffen Piraten\n", fleet.ships);
    report.screen("\n eingeschlichen ..... meisten Schiffe übernommen .....\n");
    report.screen("\n ..... ich werde .....\n");
    report.printer(" Eine Notboje wurde im Weltall aufgefunden!");
    report.printer(" Der Inhalt der Nachricht ist leider verstuemmelt :");
    report.printer(" ..... an ", oldOwner, " .....");
    report.printer(" ..... hier ..... Kommandant der Flotte, die im");
    report.printer(" Jahre ", PrintedYear{fleet.arrivalYear}, " System Nr.", fleet.target, " verstaerken sollte .....");
    report.printer(" ..... haben sich auf allen ", fleet.ships, " Schiffen Piraten");
    report.printer(" eingeschlichen ..... meisten Schiffe uebernommen .....");
    report.printer(" ..... ich werde .....");
    report.waitForKey();
}

}  // namespace

// Compares the fleet's owner with the present owner of its target, which decides between
// defection, hijacking and nothing at all. Either way only the owner of the fleet changes: it
// keeps its ships, target and arrival year.
void pressAgencyEvent(Game& game) {
    GameState& state = game.state;
    FleetMovement* fleet = drawFleetVictim(game, 700);
    // A fleet of exactly 100 ships can still be struck, one of 101 cannot.
    if (fleet == nullptr || fleet->ships > kMostShipsStruck) return;
    // Both owners are read before the fleet is changed, since the reports need the old one after
    // it has been overwritten.
    const PlayerId owner = fleet->owner;
    const PlayerId targetOwner = systemAt(state, fleet->target).owner;

    // This holds for pirate fleets as well: one sent against a player's system joins that player.
    if (owner != targetOwner) {
        fleet->owner = targetOwner;
        defectionReport(game, *fleet, owner, targetOwner);
        // Without this return the fleet would fall through to the hijacking below and be taken by
        // the pirates straight after defecting.
        return;
    }
    // A pirate fleet on its way to a pirate system is left alone.
    if (owner == PLAYER_PIRATES) return;
    // From here on the fleet is an attack on the system it was meant to reinforce, as that system
    // keeps its owner.
    fleet->owner = PLAYER_PIRATES;
    // The pirates may have been out of the game; pirateReinforcementEvent, for one, does nothing
    // for them without this status.
    state.playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
    distressBuoyReport(game, *fleet, owner);
}

}  // namespace korvane
