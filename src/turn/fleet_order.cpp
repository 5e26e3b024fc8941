// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/fleet_order.h"

#include <cstddef>

#include "core/game.h"
#include "core/input.h"
#include "core/star_grid.h"
#include "core/travel.h"
#include "core/years.h"

namespace korvane {
namespace {

// Turns an order into an entry of the fleet table and takes the ships from their source system.
// enterFleetOrder reads three numbers, checks them, looks for a slot and only then launches. The
// computer player calls freeOrderSlot and launchFleet directly, so launchFleet relies on its
// callers for valid arguments.
int16_t readOrderNumber(Game& game, bool hidden) { return hidden ? readNumberHidden(game) : readNumber(game); }

bool isSystem(const GameState& state, int16_t n) { return n >= 1 && n <= state.numSystems; }

// Every rule an order must keep; the source is looked up only once its
// number is known to be a system.
bool orderValid(const GameState& state, PlayerId player, int16_t source, int16_t target, int16_t ships) {
    if (!isSystem(state, source) || !isSystem(state, target) || source == target) return false;
    const StarSystem& from = systemAt(state, source);
    // A system may be emptied completely, whatever its shipyards: with 100 ships there, 1 to 100
    // pass, while 0 and 101 fail.
    return ships >= 1 && ships <= from.ships && from.owner == player;
}

void waitForW(Game& game, const char* message) {
    game.console.printText(message);
    game.console.printText("\n Bitte Taste W drücken : \n");
    readKeyFrom(game, "wW");
}

}  // namespace

// Only the lowest free slot counts. If it lies at ORDER_FLEET_SLOTS or beyond, the result is -1,
// the same as for a full table.
int16_t freeOrderSlot(const GameState& state) {
    for (int16_t slot = 0; slot < MAX_FLEET_MOVEMENTS; ++slot) {
        if (state.fleets[static_cast<std::size_t>(slot)].active == 0) return slot < ORDER_FLEET_SLOTS ? slot : -1;
    }
    return -1;
}

// The slot must come from freeOrderSlot and not be -1, as it is used as an index unchecked.
void launchFleet(Game& game, int16_t slot, PlayerId owner, int16_t source, int16_t target, int16_t ships) {
    GameState& state = game.state;
    // From the year of the turn, before the year loop advances it.
    FleetMovement& fleet = state.fleets[static_cast<std::size_t>(slot)];
    fleet.active = 1;
    fleet.arrivalYear = yearsAfter(state.year, travelYears(game, source, target));
    fleet.owner = owner;
    fleet.target = target;
    fleet.ships = ships;
    StarSystem& from = systemAt(state, source);
    // The ships leave at once, so a later order in the same turn sees the reduced count: 100 less
    // 30 leaves 70.
    from.ships = static_cast<int16_t>(from.ships - ships);
}

void enterFleetOrder(Game& game, PlayerId player, bool hidden) {
    Console& console = game.console;
    // All three numbers are asked for before any of them is tested.
    console.printText("\n von Planetensystem Nr.  : ");
    const int16_t source = readOrderNumber(game, hidden);
    console.printText("\n\n nach Planetensystem Nr. : ");
    const int16_t target = readOrderNumber(game, hidden);
    console.printText("\n\n Anzahl der Raumschiffe  : ");
    const int16_t ships = readOrderNumber(game, hidden);
    console.printText("\n");

    // A rejected order changes nothing and is not asked for again. This test comes before the slot
    // search, so a wrong entry is reported as such even when the table is full.
    if (!orderValid(game.state, player, source, target, ships)) {
        waitForW(game, "\n\n Fehler bei der Eingabe der Flottenbewegung!!!\n");
        return;
    }
    const int16_t slot = freeOrderSlot(game.state);
    if (slot < 0) {
        waitForW(game, "\n\n Es sind nur 999 Flottenbewegungen möglich!!\n");
        return;
    }
    launchFleet(game, slot, player, source, target, ships);
}

}  // namespace korvane
