// SPDX-License-Identifier: GPL-3.0-or-later
// The pause between two lines of the battle display.
#pragma once

namespace korvane {

// Sleeps about 2 ms for each of `pauses` pauses, in one sleep, without using
// the processor. A signal cuts it short.
void sleepBattlePause(int pauses = 1);

}  // namespace korvane
