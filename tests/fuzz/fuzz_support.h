// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets and the seed generator share: a console that types
// what it is given and then answers with keys that end any question of the
// game sooner or later, a printer that swallows its bytes, and the other byte
// order of a save file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "core/console.h"
#include "core/game_state.h"
#include "core/printer.h"

namespace korvane::fuzz {

class TypingConsole : public Console {
public:
    void type(std::string_view keys) {
        for (char key : keys) keys_.push_back(static_cast<uint8_t>(key));
    }
    void pause() override {}
    long keyWaits() const { return keyWaits_; }

protected:
    int waitForKey() override {
        // Any key, no, yes, the W of a prompt, digits and Enter, drawn from a
        // fixed sequence: a question the game asks a person (in a damaged file
        // that still loads, a fleet may belong to a player who is out of the
        // game) is answered sooner or later, the number of one of his systems
        // included; none of these keys ends the game in the menu.
        static constexpr char ANSWERS[] = " njw0123456789\r\r\r";
        ++keyWaits_;
        if (keys_.empty()) {
            draw_ = draw_ * 1103515245u + 12345u;
            return ANSWERS[(draw_ >> 16) % (sizeof ANSWERS - 1)];
        }
        const int key = keys_.front();
        keys_.pop_front();
        return key;
    }

private:
    std::deque<int> keys_;
    long keyWaits_ = 0;
    uint32_t draw_ = 1;
};

class SwallowingPrinter : public Printer {
public:
    void send(uint8_t) override {}
    bool ready() override { return true; }
};

// The file a machine of the other byte order writes: every word with its two
// bytes exchanged, the 99 name bytes at 30..128 as they are.
inline std::string otherByteOrder(std::string file) {
    for (size_t at = 0; at + 1 < file.size(); at += 2) {
        if (at == 30) at = 129;
        if (at + 1 >= file.size()) break;
        std::swap(file[at], file[at + 1]);
    }
    return file;
}

// A property of the target does not hold: the fuzzer keeps the input.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

// Two whole game states agree in every field, saved or not.
inline bool sameState(const GameState& a, const GameState& b) {
    return a.quitRequested == b.quitRequested && a.year == b.year && a.options == b.options &&
           a.rogueStar == b.rogueStar && a.nearTargets == b.nearTargets && a.fleets == b.fleets &&
           a.systems == b.systems && a.playerNames == b.playerNames && a.playerStatus == b.playerStatus &&
           a.mingHoldings == b.mingHoldings && a.inputBuffer == b.inputBuffer && a.mapGrid == b.mapGrid &&
           a.numPlayers == b.numPlayers && a.winnerSlot == b.winnerSlot && a.crashOrders == b.crashOrders &&
           a.turnPending == b.turnPending && a.numSystems == b.numSystems &&
           a.systemsAtYearStart == b.systemsAtYearStart;
}

}  // namespace korvane::fuzz
