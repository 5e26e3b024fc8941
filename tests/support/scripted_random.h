// SPDX-License-Identifier: GPL-3.0-or-later
// A random source for tests: the expected draws, in order.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <utility>

#include "core/random.h"

namespace korvane::test {

struct UnexpectedDraw : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptedRandom : public RandomSource {
public:
    // Queues a draw below(n) that must come next and returns result.
    ScriptedRandom& expect(int16_t n, int16_t result);
    // Queues `times` draws below(n) that all give result.
    ScriptedRandom& expectRepeated(int times, int16_t n, int16_t result);
    size_t drawsLeft() const { return draws_.size(); }
    int seeds() const { return seeds_; }

    // Fails the test (and throws) on a draw with another n than expected, or
    // on a draw that was not expected at all.
    int16_t below(int16_t n) override;
    void seedFromClock() override { ++seeds_; }

private:
    std::deque<std::pair<int16_t, int16_t>> draws_;
    int seeds_ = 0;
};

}  // namespace korvane::test
