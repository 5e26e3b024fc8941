// SPDX-License-Identifier: GPL-3.0-or-later
// Soak play: the whole program from the title, game after game, with every
// key wait answered by a random key of any kind: letters of both cases,
// digits, Enter, Esc, Backspace, keys without a character code, umlauts and
// control characters. The save file lives on from game to game (now and then
// damaged), so later games load earlier saves; the printer is now and then
// not ready. At the menu of every year the game state must hold what every
// year leaves behind. A watchdog fails the run when the game computes for
// a minute without waiting for a key, or when one year takes more keys than
// any player could type.
//
//   soak [--seconds S] [--years Y] [--seed N]
//
// Runs until S seconds (default 120) have passed or Y years (default no
// limit) were played, whichever comes first, and prints what it played.
// Exit status 0 when nothing failed, 1 with the failure and the seed
// otherwise.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "admin/save_file.h"
#include "core/console.h"
#include "core/game.h"
#include "core/random.h"
#include "program/program.h"
#include "support/memory_files.h"

namespace korvane::soak {
namespace {

constexpr unsigned WATCHDOG_SECONDS = 60;
constexpr long MOST_KEYS_IN_A_YEAR = 1'000'000;

// The game computed for a whole minute without waiting for a key.
extern "C" void watchdogFired(int) {
    const char message[] = "soak: FAILED: the game waited for no key for a minute (a key wait that never comes)\n";
    if (write(STDERR_FILENO, message, sizeof message - 1) < 0) {
        // Nothing more can be said.
    }
    _exit(1);
}

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The run has played enough: leaves the game from its key wait.
struct Enough {};

struct Figures {
    long games = 0;
    long years = 0;
    long keys = 0;
    long printerBytes = 0;
    long loadedGames = 0;  // games that began with a save that loaded
    long playByMailYears = 0;
    long torusYears = 0;
    long raisedFactorYears = 0;
    std::set<std::pair<int, int>> universes;  // systems and players of the new games
};

class SoakRandom : public SeededRandom {
public:
    explicit SoakRandom(std::mt19937& chance) : chance_(chance) {}
    void seedFromClock() override { seed(chance_() & 0xFFFFu); }

private:
    std::mt19937& chance_;
};

class SoakPrinter : public Printer {
public:
    SoakPrinter(std::mt19937& chance, Figures& figures) : chance_(chance), figures_(figures) {}
    void send(uint8_t) override { ++figures_.printerBytes; }
    // Ready nine times in ten, so that play by mail is switched on, and refused too.
    bool ready() override { return chance_() % 10 != 0; }

private:
    std::mt19937& chance_;
    Figures& figures_;
};

// What every year leaves behind, seen at the menu that opens the next one.
void checkYearStart(const GameState& state) {
    if (!savedFieldsValid(state)) throw Failure("the game state holds values no save may have");
    int mingHoldings = 0;
    std::string mings;  // what Ming holds, for the failure message
    for (int n = 1; n <= state.numSystems; ++n) {
        const PlayerId owner = state.systems[static_cast<size_t>(n)].owner;
        if (owner == PLAYER_MING) {
            ++mingHoldings;
            mings += " system " + std::to_string(n);
        }
        if (owner != PLAYER_MING && state.playerStatus[static_cast<size_t>(owner)] == STATUS_ABSENT) {
            throw Failure("system " + std::to_string(n) + " belongs to an absent power " + std::to_string(owner));
        }
    }
    for (const FleetMovement& fleet : state.fleets) {
        if (fleet.active == 0) continue;
        if (fleet.owner == PLAYER_MING) {
            ++mingHoldings;
            mings += " a fleet of " + std::to_string(fleet.ships) + " to " + std::to_string(fleet.target) +
                     " arriving in " + std::to_string(fleet.arrivalYear);
        }
        if (fleet.owner != PLAYER_MING && state.playerStatus[static_cast<size_t>(fleet.owner)] == STATUS_ABSENT) {
            throw Failure("a fleet of the absent power " + std::to_string(fleet.owner) + " is in flight");
        }
    }
    // While Ming is out of the game his count stays at 0, even when a system
    // falls to him by a revolt.
    if (state.playerStatus[PLAYER_MING] == STATUS_ABSENT) mingHoldings = 0;
    if (mingHoldings != state.mingHoldings) {
        throw Failure("in year " + std::to_string(state.year) + " Ming's holdings are " +
                      std::to_string(state.mingHoldings) + ", his systems and fleets " + std::to_string(mingHoldings) +
                      ":" + mings + "; Ming's status " + std::to_string(state.playerStatus[PLAYER_MING]) +
                      ", players " + std::to_string(state.numPlayers));
    }
}

class SoakConsole : public Console {
public:
    SoakConsole(std::mt19937& chance, Figures& figures, long yearLimit, std::chrono::steady_clock::time_point end)
        : chance_(chance), figures_(figures), yearLimit_(yearLimit), end_(end) {}

    void watch(const GameState* state) {
        state_ = state;
        lastMenuYear_ = INT32_MIN;
        keysThisYear_ = 0;
        firstYear_ = true;
        loaded_ = false;
    }
    void pause() override {}

protected:
    int waitForKey() override {
        alarm(WATCHDOG_SECONDS);
        ++figures_.keys;
        if (++keysThisYear_ > MOST_KEYS_IN_A_YEAR) throw Failure("a year takes more keys than anyone could type");
        if (pendingScan_ >= 0) {
            const int scan = pendingScan_;
            pendingScan_ = -1;
            return scan;
        }
        if (state_ != nullptr) noteWhatIsPlayed(*state_);
        return randomKey();
    }

private:
    void noteWhatIsPlayed(const GameState& state) {
        const std::string shown = screen().text();
        if (firstYear_ && shown.find(" Die Daten des alten Spieles werden geladen!") != std::string::npos) {
            loaded_ = shown.find(" KORVANE2.DTA - ") == std::string::npos;
        }
        // The settings of the year so far, as the menus have left them.
        if (state.options.printMode != 0) playByMail_ = true;
        if (state.options.torusMap != 0) torus_ = true;
        if (state.options.disasterFactor > 1 || state.options.fleetDisasterFactor > 1) raisedFactor_ = true;
        if (state.year == lastMenuYear_ || shown.find(" Spielereingabe :") == std::string::npos) return;

        // The menu of a new year. A loaded save may be one the soak damaged
        // in a way the loader lets pass (Ming's holdings miscounted, say):
        // its first year is checked only as the loader checks it.
        const bool fromDamagedSave = firstYear_ && loaded_;
        if (firstYear_) {
            firstYear_ = false;
            if (loaded_) {
                ++figures_.loadedGames;
            } else {
                figures_.universes.insert({state.numSystems, state.numPlayers});
            }
        } else {
            figures_.playByMailYears += playByMail_ ? 1 : 0;
            figures_.torusYears += torus_ ? 1 : 0;
            figures_.raisedFactorYears += raisedFactor_ ? 1 : 0;
        }
        playByMail_ = torus_ = raisedFactor_ = false;
        lastMenuYear_ = state.year;
        keysThisYear_ = 0;
        if (++figures_.years % 10'000 == 0) {
            std::printf("soak: %ld years, %ld games so far\n", figures_.years, figures_.games);
            std::fflush(stdout);
        }
        if (fromDamagedSave) {
            if (!savedFieldsValid(state)) throw Failure("a loaded game holds values the loader refuses");
        } else {
            checkYearStart(state);
        }
        if (figures_.years >= yearLimit_ || std::chrono::steady_clock::now() >= end_) throw Enough{};
    }

    int randomKey() {
        static constexpr int SCAN_CODES[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68,
                                             71, 72, 73, 75, 77, 79, 80, 81, 82, 83};
        static constexpr int UMLAUTS[] = {132, 148, 129, 142, 153, 154, 225};
        switch (chance_() % 9) {
            case 0:
                return 'a' + static_cast<int>(chance_() % 26);
            case 1:
                return 'A' + static_cast<int>(chance_() % 26);
            case 2:
                return '0' + static_cast<int>(chance_() % 10);
            case 3:
                return KEY_ENTER;
            case 4:
                return KEY_ESCAPE;
            case 5:
                return KEY_BACKSPACE;
            case 6:
                pendingScan_ = SCAN_CODES[chance_() % std::size(SCAN_CODES)];
                return KEY_EXTENDED;
            case 7:
                return UMLAUTS[chance_() % std::size(UMLAUTS)];
            default:
                return 1 + static_cast<int>(chance_() % 31);  // Ctrl-A .. Ctrl-_, Tab and Esc among them
        }
    }

    std::mt19937& chance_;
    Figures& figures_;
    long yearLimit_;
    std::chrono::steady_clock::time_point end_;
    const GameState* state_ = nullptr;
    int lastMenuYear_ = INT32_MIN;
    long keysThisYear_ = 0;
    int pendingScan_ = -1;
    bool firstYear_ = true;
    bool loaded_ = false;
    bool playByMail_ = false;
    bool torus_ = false;
    bool raisedFactor_ = false;
};

long argument(int argc, char** argv, const char* name, long fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) return std::atol(argv[i + 1]);
    }
    return fallback;
}

}  // namespace
}  // namespace korvane::soak

int main(int argc, char** argv) {
    using namespace korvane;
    using namespace korvane::soak;
    const long seconds = argument(argc, argv, "--seconds", 120);
    const long yearLimit = argument(argc, argv, "--years", INT32_MAX);
    const auto seed = static_cast<uint32_t>(argument(argc, argv, "--seed", static_cast<long>(std::time(nullptr))));
    signal(SIGALRM, watchdogFired);

    std::mt19937 chance(seed);
    Figures figures;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    test::MemoryFiles files;  // the save file, from game to game
    SoakConsole console(chance, figures, yearLimit, end);
    SoakPrinter printer(chance, figures);
    SoakRandom random(chance);
    int status = 0;
    try {
        while (figures.years < yearLimit && std::chrono::steady_clock::now() < end) {
            // Now and then the save the next game may load is damaged or cut short.
            auto save = files.files.find(SAVE_FILE_NAME);
            if (save != files.files.end() && !save->second.empty() && chance() % 4 == 0) {
                if (chance() % 2 == 0) {
                    save->second[chance() % save->second.size()] ^= static_cast<char>(1 + chance() % 255);
                } else {
                    save->second.resize(chance() % save->second.size());
                }
            }
            Game game(console, printer, random, files);
            console.watch(&game.state);
            ++figures.games;
            try {
                runProgram(game);
            } catch (const Enough&) {
                break;
            }
            console.watch(nullptr);
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "soak: FAILED in game %ld, year %ld: %s\n", figures.games, figures.years, failure.what());
        std::fprintf(stderr, "soak: the screen:\n%s\n", console.screen().text().c_str());
        status = 1;
    }
    alarm(0);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %ld games, %ld years, %ld keys, %ld printed bytes in %.0f s (seed %u)%s\n", figures.games,
                figures.years, figures.keys, figures.printerBytes, took, seed, status == 0 ? "" : ": FAILED");
    std::printf(
        "soak: %zu of 81 kinds of new universe (size and players), %ld games from a loaded save; "
        "years with play by mail %ld, with the torus %ld, with a raised factor %ld\n",
        figures.universes.size(), figures.loadedGames, figures.playByMailYears, figures.torusYears,
        figures.raisedFactorYears);
    return status;
}
