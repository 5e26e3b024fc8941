// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/player_list.h"

#include <cstddef>

#include "core/game.h"
#include "core/input.h"

namespace korvane {

// Lists the players, reads a digit and turns away absent slots; the rename menu calls the three in
// that order, leaving on 0 before the slot check.
void showPlayerList(Game& game, bool markComputer) {
    const GameState& state = game.state;
    game.console.clearScreen();
    game.console.printText("\n 0 : zurück zum Spiel!\n");
    for (PlayerId slot = FIRST_PLAYER; slot <= LAST_PLAYER; ++slot) {
        const PlayerStatus status = state.playerStatus[static_cast<std::size_t>(slot)];
        if (status == STATUS_ABSENT) continue;
        game.console.print("\n %d : %s", slot, playerName(state, slot));
        if (markComputer && status == STATUS_COMPUTER) game.console.printText(" Computer");
    }
}

PlayerId readPlayerDigit(Game& game) {
    game.console.printText("\n\n\n Bitte Taste 0 bis 9 drücken : ");
    // The digit characters are consecutive, so subtracting '0' gives the value: '7' becomes 7.
    return static_cast<PlayerId>(readKeyEchoFrom(game, "0123456789") - '0');
}

bool rejectAbsentPlayer(Game& game, PlayerId slot) {
    if (game.state.playerStatus[static_cast<std::size_t>(slot)] != STATUS_ABSENT) return false;
    game.console.printText("\n\n Diesen Spieler gibt es nicht (mehr)!!!\n");
    // Without this wait the message would vanish at once, as the rename loop clears the screen for
    // the next list.
    waitForAnyKey(game);
    return true;
}

}  // namespace korvane
