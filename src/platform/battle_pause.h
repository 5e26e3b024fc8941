// SPDX-License-Identifier: GPL-3.0-or-later
// The sleep of the battle display's pauses on the operating system.
#pragma once

#include "core/device_console.h"

namespace korvane {

// Sleeps for `milliseconds` in one sleep, without using the processor. A
// signal cuts it short.
void sleepMilliseconds(int milliseconds);

// Sleeps for `pauses` battle pauses (BATTLE_PAUSE_MS each) in one sleep.
inline void sleepBattlePause(int pauses = 1) { sleepMilliseconds(BATTLE_PAUSE_MS * pauses); }

}  // namespace korvane
