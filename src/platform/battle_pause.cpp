// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/battle_pause.h"

#include <ctime>

namespace korvane {

// Turns the pauses into one nanosleep, whose nanosecond part must stay below a second: 600 pauses
// give 1 s and 200,000,000 ns.
void sleepBattlePause(int pauses) {
    if (pauses <= 0) return;
    const long nanoseconds = 2'000'000L * pauses;
    const timespec pause{nanoseconds / 1'000'000'000L, nanoseconds % 1'000'000'000L};
    nanosleep(&pause, nullptr);
}

}  // namespace korvane
