// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_random.h"

#include <gtest/gtest.h>

namespace korvane::test {

// Replays a queue of expected draws in place of chance. below() compares each request with the
// front entry and returns its result; a mismatch or an empty queue fails the test and throws.
ScriptedRandom& ScriptedRandom::expect(int16_t n, int16_t result) {
    draws_.emplace_back(n, result);
    return *this;
}

ScriptedRandom& ScriptedRandom::expectRepeated(int times, int16_t n, int16_t result) {
    for (int i = 0; i < times; ++i) expect(n, result);
    return *this;
}

int16_t ScriptedRandom::below(int16_t n) {
    if (draws_.empty()) {
        ADD_FAILURE() << "unexpected draw randomBelow(" << n << ")";
        throw UnexpectedDraw("no draw left");
    }
    const auto [expected, result] = draws_.front();
    // Taken off before the comparison, so a mismatched draw is used up too and drawsLeft() no
    // longer counts it.
    draws_.pop_front();
    if (expected != n) {
        ADD_FAILURE() << "draw randomBelow(" << n << ") where randomBelow(" << expected << ") was expected";
        throw UnexpectedDraw("draw with another n");
    }
    return result;
}

}  // namespace korvane::test
