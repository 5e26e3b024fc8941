// SPDX-License-Identifier: GPL-3.0-or-later
// The saved fields of the game state in file order: the one list that the
// save, the load and the converter's byte swap all walk, so that a field
// added here is written, read and swapped alike.
#pragma once

namespace korvane {

// Visits the saved fields in file order: stream.word(field) for every 16-bit
// word, stream.bytes(data, count) for the player names, which are bytes.
template <typename Stream, typename State>
void visitSavedFields(Stream& stream, State& state) {
    stream.word(state.year);
    stream.word(state.numSystems);
    stream.word(state.numPlayers);
    stream.word(state.mingHoldings);
    for (auto& status : state.playerStatus) stream.word(status);
    for (auto& name : state.playerNames) stream.bytes(name.data(), name.size());
    for (auto& fleet : state.fleets) {
        stream.word(fleet.active);
        stream.word(fleet.arrivalYear);
        stream.word(fleet.owner);
        stream.word(fleet.target);
        stream.word(fleet.ships);
    }
    for (auto& system : state.systems) {
        stream.word(system.x);
        stream.word(system.y);
        stream.word(system.owner);
        stream.word(system.shipyards);
        stream.word(system.ships);
    }
    stream.word(state.rogueStar.active);
    stream.word(state.rogueStar.x);
    stream.word(state.rogueStar.y);
    stream.word(state.rogueStar.dx);
    stream.word(state.rogueStar.dy);
}

}  // namespace korvane
