// The pause between two lines of the battle display.
#pragma once

namespace korvane {

// Sleeps about 2 ms without using the processor. A signal cuts it short.
void sleepBattlePause();

}  // namespace korvane
