// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock_random.h"

#include <ctime>

namespace korvane {

// Calls within the same second give the same seed; seeds repeat after 65536 seconds.
void ClockRandom::seedFromClock() { seed(static_cast<uint32_t>(std::time(nullptr)) & 0xFFFFu); }

}  // namespace korvane
