// SPDX-License-Identifier: GPL-3.0-or-later
// The saved fields of the game state in file order: the one list that the
// save, the load and the converter's byte swap all walk, so that a field
// added here is written, read and swapped alike.
#pragma once

#include <cstddef>
#include <cstdint>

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

// Exchanges the high and the low byte of one word.
inline void swapWordBytes(int16_t& word) {
    const auto bits = static_cast<uint16_t>(word);
    word = static_cast<int16_t>(static_cast<uint16_t>((bits & 0xFF) << 8 | bits >> 8));
}

// Swaps the bytes of every saved word (5520 words), walking the saved fields
// like the save and the load; the names are bytes and stay as they are. The
// converter turns a save of the other byte order with it, and prnconv tells
// such a save from a damaged one.
template <typename State>
void swapSaveData(State& state) {
    struct WordSwapper {
        void word(int16_t& value) { swapWordBytes(value); }
        void bytes(char* /*data*/, std::size_t /*count*/) {}
    } swapper;
    visitSavedFields(swapper, state);
}

}  // namespace korvane
