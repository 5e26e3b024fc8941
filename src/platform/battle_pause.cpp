#include "platform/battle_pause.h"

#include <ctime>

namespace korvane {

void sleepBattlePause() {
    const timespec pause{0, 2'000'000};
    nanosleep(&pause, nullptr);
}

}  // namespace korvane
