// SPDX-License-Identifier: GPL-3.0-or-later
// The game's random generator, seeded once from the calendar clock: the one
// random source of every platform (the standard library's clock is the same
// on the terminal and in the browser).
#pragma once

#include "core/random.h"

namespace korvane {

class ClockRandom : public SeededRandom {
public:
    // Seeds with the low 16 bits of the current time in seconds.
    void seedFromClock() override;
};

}  // namespace korvane
