// SPDX-License-Identifier: GPL-3.0-or-later
// The game's random generator in the browser, seeded once from the clock.
#pragma once

#include "core/random.h"

namespace korvane {

class PageRandom : public SeededRandom {
public:
    // Seeds with the low 16 bits of the current time in seconds.
    void seedFromClock() override;
};

}  // namespace korvane
