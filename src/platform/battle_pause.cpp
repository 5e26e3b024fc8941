// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/battle_pause.h"

#include <ctime>

namespace korvane {

// Suspends the calling thread; zero or less returns at once.
void sleepMilliseconds(int milliseconds) {
    if (milliseconds <= 0) return;
    // nanosleep refuses a nanosecond part of a whole second, so 1500 becomes 1 s and 500'000'000
    // ns.
    const timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
    nanosleep(&pause, nullptr);
}

}  // namespace korvane
