// SPDX-License-Identifier: GPL-3.0-or-later
#include "printout/play_by_mail_printout.h"

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "admin/save_file.h"
#include "core/console.h"
#include "core/game.h"
#include "core/random.h"
#include "program/universe.h"
#include "support/memory_files.h"
#include "support/memory_printer.h"
#include "year/year_loop.h"

namespace korvane::test {
namespace {

// Queued keys first (the new-game dialogue and the menu), then the answer a
// game master gives when every power is played by the computer: W where a
// W is wanted, N to a J/N question, 0 for more star maps, Space to the rest.
// A year that keeps asking for keys is a fault of the game, not an endless run.
class GameMasterConsole : public Console {
public:
    void queue(std::initializer_list<int> keys) { keys_.insert(keys_.end(), keys); }
    void queueText(std::string_view cp437) {
        for (char c : cp437) keys_.push_back(static_cast<unsigned char>(c));
    }
    void pause() override {}
    void startYear() { keyWaits_ = 0; }

protected:
    int waitForKey() override {
        if (++keyWaits_ > 2000) throw std::runtime_error("the play-by-mail year keeps asking for keys");
        if (!keys_.empty()) {
            const int key = keys_.front();
            keys_.pop_front();
            return key;
        }
        const std::string shown = screen().text();
        if (shown.find("Taste W") != std::string::npos) return 'W';
        if (shown.find("(J/N)") != std::string::npos) return 'N';
        if (shown.find("(0-9)") != std::string::npos) return '0';
        return ' ';
    }

private:
    std::deque<int> keys_;
    int keyWaits_ = 0;
};

constexpr std::string_view kNames[] = {"J\x94rg", "Anna", "Bert", "Cleo", "Dora", "Emil", "Fritz", "Gerda", "Hugo"};

// A new universe through the real dialogue: nine players, 26 systems,
// normal conditions, the first universe accepted and one star map printed.
// The players then hand themselves to the computer, and the menu before
// the first year switches play-by-mail mode on.
void newUniverse(Game& game, GameMasterConsole& console) {
    console.startYear();
    console.queue({'9', '2', '1'});
    for (std::string_view name : kNames) {
        console.queueText(name);
        console.queue({KEY_ENTER});
    }
    console.queue({'W', 'J', '1', 'W'});
    game.state = GameState{};
    createUniverse(game);
    for (PlayerId p = 1; p <= 9; ++p) game.state.playerStatus[static_cast<size_t>(p)] = STATUS_COMPUTER;
    console.queue({'P', '1', '0', ' '});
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
