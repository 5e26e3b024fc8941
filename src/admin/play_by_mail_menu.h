// SPDX-License-Identifier: GPL-3.0-or-later
// The play-by-mail menu: play-by-mail mode, the reports of the computer's
// reinforcements, and the way to the master functions.
#pragma once

namespace korvane {

struct Game;

// Shows the two settings as they are now and changes them until the key 0.
// Play-by-mail mode goes on only while the printer is ready; the master
// functions (key 3) open only while it is on.
void playByMailMenu(Game& game);

}  // namespace korvane
