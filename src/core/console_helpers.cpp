// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/console_helpers.h"

#include "core/game.h"

namespace korvane {

void startUpConsole(Game& game) {
    game.console.setCursorVisible(false);
    game.random.seedFromClock();
}

void restoreCursor(Game& game) { game.console.setCursorVisible(true); }

void delay(Game& game) { game.console.pause(); }

namespace {
// About a fifth of a second on the terminal.
constexpr int MOMENT_PAUSES = 100;
}  // namespace

void pauseAMoment(Game& game) {
    for (int i = 0; i < MOMENT_PAUSES; ++i) delay(game);
}

}  // namespace korvane
