// SPDX-License-Identifier: GPL-3.0-or-later
// One game year: the menu between years, the turns and the phases in their
// fixed order.
#pragma once

namespace korvane {

struct Game;

void runYear(Game& game);

}  // namespace korvane
