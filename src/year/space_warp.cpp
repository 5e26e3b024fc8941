// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/space_warp.h"

#include "core/report.h"

namespace korvane {

// Shows and prints a loss that has already happened, then waits for a key; it changes no ships, so
// the caller must cap the system itself.
void reportSpaceWarp(Game& game, int16_t system, int16_t surplus) {
    ReportScreen report(game);
    report.screen("\n Im Planetensystem %d kam es zu einer Raumkrümmung!\n", system);
    report.screen("\n Es sind %d Raumschiffe verschwunden!!\n", surplus);
    report.printer(" Im Planetensystem ", system, " kam es zu einer Raumkruemmung!");
    report.printer(" Es sind ", surplus, " Raumschiffe verschwunden!!");
    report.waitForKey();
}

}  // namespace korvane
