// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/choose_player_menu.h"

#include <cstddef>

#include "admin/player_list.h"
#include "core/game.h"
#include "core/input.h"

namespace korvane {
namespace {

// Changes one present slot's control, or says why it stays as it is.
void changeControl(Game& game, PlayerId slot, ChooseMode mode) {
    PlayerStatus& status = game.state.playerStatus[static_cast<std::size_t>(slot)];
    if (mode == ChooseMode::Computer) {
        // Absent slots are turned away before this call, so a status other than STATUS_PERSON here
        // means that the computer plays the slot already.
        if (status == STATUS_PERSON) {
            status = STATUS_COMPUTER;
            return;
        }
        game.console.printText("\n");
        game.console.printText("\n Dieser Spieler wird bereits vom Computer gespielt!\n");
    } else {
        if (status == STATUS_COMPUTER) {
            status = STATUS_PERSON;
            return;
        }
        game.console.printText("\n\n Dieser Spieler wird nicht vom Computer gespielt!\n");
    }
    // Without this wait the message would vanish at once, because the caller's next pass clears
    // the screen to list the players again.
    waitForAnyKey(game);
}

}  // namespace

void choosePlayerMenu(Game& game, ChooseMode mode) {
    for (;;) {
        showPlayerList(game, true);
        const PlayerId slot = readPlayerDigit(game);
        if (slot == 0) return;
        // This has to come before changeControl, which would take an absent slot in Computer mode
        // for one that the computer plays already.
        if (rejectAbsentPlayer(game, slot)) continue;
        changeControl(game, slot, mode);
    }
}

}  // namespace korvane
