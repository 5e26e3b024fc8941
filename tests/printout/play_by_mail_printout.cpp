// SPDX-License-Identifier: GPL-3.0-or-later
#include "printout/play_by_mail_printout.h"

#include <stdexcept>
#include <string_view>

#include "admin/save_file.h"
#include "core/console.h"
#include "core/game.h"
#include "core/random.h"
#include "program/universe.h"
#include "support/answering_console.h"
#include "support/memory_files.h"
#include "support/memory_printer.h"
#include "year/year_loop.h"

namespace korvane::test {
namespace {

// The game master's console: the queued keys first (the new-game dialogue
// and the menu), then the answers of a game master whose powers are all
// played by the computer: W where a W is wanted, N to a J/N question, 0 for
// more star maps, Space to the rest. A year that keeps asking for keys is a
// fault of the game, not an endless run.
class GameMasterConsole : public AnsweringConsole {
public:
    GameMasterConsole() : AnsweringConsole(' ') {
        answerWhenShown("Taste W", 'W').answerWhenShown("(J/N)", 'N').answerWhenShown("(0-9)", '0');
    }
    void startYear() { yearStart_ = keyWaits(); }

protected:
    int waitForKey() override {
        if (keyWaits() - yearStart_ > 2000) throw std::runtime_error("the play-by-mail year keeps asking for keys");
        return AnsweringConsole::waitForKey();
    }

private:
    int yearStart_ = 0;
};

constexpr std::string_view kNames[] = {"J\x94rg", "Anna", "Bert", "Cleo", "Dora", "Emil", "Fritz", "Gerda", "Hugo"};

// A new universe through the real dialogue: nine players, 26 systems,
// normal conditions, the first universe accepted and one star map printed.
// The players then hand themselves to the computer, and the menu before
// the first year switches play-by-mail mode on.
void newUniverse(Game& game, GameMasterConsole& console) {
    console.startYear();
    console.queue("921");
    for (std::string_view name : kNames) console.queue(name).queue("\r");  // Enter ends a name
    console.queue("WJ1W");
    game.state = GameState{};
    createUniverse(game);
    for (PlayerId p = 1; p <= 9; ++p) game.state.playerStatus[static_cast<size_t>(p)] = STATUS_COMPUTER;
    console.queue("P10 ");
}

bool warDecided(const GameState& state) {
    return state.quitRequested != 0 || state.numPlayers == 0 || (state.numPlayers == 1 && state.mingHoldings == 0);
}

}  // namespace

PlayByMailGame playByMailGame(int years, unsigned seed) {
    GameMasterConsole console;
    MemoryPrinter printer;
    SeededRandom random(seed);
    MemoryFiles files;
    Game game(console, printer, random, files);

    PlayByMailGame result;
    for (int year = 0; year < years; ++year) {
        if (year == 0 || warDecided(game.state)) {
            newUniverse(game, console);
            ++result.games;
        }
        console.startYear();
        runYear(game);
    }
    result.printout = std::move(printer.bytes);
    result.state = game.state;
    if (const auto save = files.files.find(SAVE_FILE_NAME); save != files.files.end()) result.save = save->second;
    return result;
}

std::string playByMailPrintout(int years, unsigned seed) { return playByMailGame(years, seed).printout; }

}  // namespace korvane::test
