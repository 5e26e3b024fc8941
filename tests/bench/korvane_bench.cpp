// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark of the work behind the screen (a program, not a test):
//
//   korvane_bench [YEARS] [--seed N] [--lines]
//                                      whole years, then a 1000 v 1000 battle;
//                                      with --lines the years' console also
//                                      writes what the line mode writes (to
//                                      /dev/null) at every key wait and pause
//   korvane_bench --terminal-battle    the battle alone on the real terminal
//   korvane_bench --terminal-baseline STEPS BYTES
//                                      the yardstick for that battle: STEPS
//                                      pauses of one battle step, each followed
//                                      by one write of BYTES bytes
//
// Whole years: a 96-system universe made by the real new-game dialogue with
// nine players, every power computer-played, 900 fleets put in flight at the
// start, the real generator with a fixed seed and a console that answers
// every key. Prints years per second, the median time per year and the lines
// printed per year. Under callgrind it also dumps the years as a part of
// their own ("years") and prints their instructions per year and the
// formatter's instructions per printed line, read from that dump.
//
// Battle: 1000 ships against 1000 with the real pause; wall and processor
// time. The pauses sleep, so the processor time stays far below the wall time.
// On the real terminal it also counts the battle's steps and the write calls
// and bytes that reached the terminal (the process's own counts in
// /proc/self/io), and under callgrind its instructions per step. Most of a
// step's processor time is the kernel's (the sleep, the write to the
// terminal), so it is measured against the baseline program run in the same
// terminal just before or after it: tests/bench/terminal_battle.sh runs the
// pairs and prints their ratio.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cinttypes>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KORVANE_BENCH_CALLGRIND 1
#else
#define KORVANE_BENCH_CALLGRIND 0
#endif

#include "core/game.h"
#include "core/random.h"
#include "core/screen_lines.h"
#include "platform/battle_pause.h"
#include "platform/terminal.h"
#include "program/universe.h"
#include "support/memory_files.h"
#include "support/memory_printer.h"
#include "support/test_game.h"
#include "turn/computer_player.h"
#include "year/arrivals.h"
#include "year/year_loop.h"

namespace {

using namespace korvane;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultYears = 100;
constexpr uint32_t kDefaultSeed = 1;
constexpr size_t kFleetsAtStart = 900;

// Queued keys first (the new-game dialogue), then the same answer to every
// key wait. The battle pause sleeps only where the benchmark asks for it.
// With lines, every key wait and pause writes what the line mode's console
// writes there, to /dev/null.
class BenchConsole : public Console {
public:
    explicit BenchConsole(bool sleepingPause) : sleepingPause_(sleepingPause) {}
    ~BenchConsole() override {
        if (sink_ >= 0) close(sink_);
    }
    void writeLines() {
        lines_ = std::make_unique<ScreenLines>(true);
        sink_ = open("/dev/null", O_WRONLY);
    }
    void queue(std::initializer_list<int> keys) { keys_.insert(keys_.end(), keys); }
    void queueText(const char* cp437) {
        for (const char* c = cp437; *c != '\0'; ++c) keys_.push_back(static_cast<uint8_t>(*c));
    }
    void pause() override {
        ++pauses;
        if (lines_ && lines_->atPause(screen(), out_)) send();
        if (sleepingPause_) sleepBattlePause();
    }
    int pauses = 0;
    uint64_t linesBytes = 0;

protected:
    int waitForKey() override {
        if (lines_ && lines_->atKeyWait(screen(), out_)) send();
        if (keys_.empty()) return ' ';
        const int key = keys_.front();
        keys_.pop_front();
        return key;
    }

private:
    void send() {
        linesBytes += out_.size();
        if (write(sink_, out_.data(), out_.size()) < 0) std::perror("korvane_bench: /dev/null");
        out_.clear();
    }

    bool sleepingPause_;
    std::deque<int> keys_;
    std::unique_ptr<ScreenLines> lines_;
    int sink_ = -1;
    std::string out_;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The part of the processor time spent in the kernel on the process's behalf.
double systemSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_stime);
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

bool underCallgrind() {
#if KORVANE_BENCH_CALLGRIND
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

// A new game through the real dialogue: nine players (one name with an
// umlaut, code page 437), 96 systems, normal conditions, the first universe
// accepted; then every player handed to the computer and fleets of every
// present power put in flight, all drawn from the game's generator.
void startGame(Game& game, BenchConsole& console) {
    static constexpr const char* kNames[] = {"J\x94rg", "Anna", "Bert", "Cleo", "Dora", "Emil", "Fritz", "Gerda", "Hugo"};
    console.queue({'9', '9', '1'});
    for (const char* name : kNames) {
        console.queueText(name);
        console.queue({KEY_ENTER});
    }
    console.queue({'w', 'j', '0'});  // accept the first universe, print no star map
    GameState& state = game.state;
    state = GameState{};
    createUniverse(game);
    for (PlayerId p = 1; p <= 9; ++p) state.playerStatus[static_cast<size_t>(p)] = STATUS_COMPUTER;
    for (size_t slot = 0; slot < kFleetsAtStart; ++slot) {
        FleetMovement& fleet = state.fleets[slot];
        fleet.active = 1;
        fleet.owner = randomBelow(game, 10);
        fleet.target = static_cast<int16_t>(randomBelow(game, state.numSystems) + 1);
        fleet.ships = static_cast<int16_t>(randomBelow(game, 3000) + 1);
        fleet.arrivalYear = static_cast<int16_t>(state.year + 1 + randomBelow(game, 40));
    }
}

bool warDecided(const GameState& state) {
    return state.quitRequested != 0 || state.numPlayers == 0 || (state.numPlayers == 1 && state.mingHoldings == 0);
}

// The costs of one callgrind dump: all instructions, and those spent inside
// the formatter (Console::vprint and Console::printText, callees included)
// with the number of its calls.
struct CallgrindCosts {
    bool found = false;
    double instructions = 0;
    double formatterInstructions = 0;
    double formatterCalls = 0;
};

bool isFormatter(const std::string& name) {
    return name.rfind("korvane::Console::vprint(", 0) == 0 || name.rfind("korvane::Console::printText(", 0) == 0;
}

// Reads a dump in callgrind's format: "summary:" holds the total, and every
// "cfn=" (callee), "calls=" pair is followed by the callee's inclusive cost
// for those calls. Names are compressed as "(id) name", later "(id)".
CallgrindCosts readCallgrindDump(const std::string& path) {
    CallgrindCosts costs;
    std::ifstream in(path);
    if (!in) return costs;
    costs.found = true;
    std::map<std::string, std::string> names;
    std::string callee;
    bool costFollows = false;
    double calls = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (costFollows) {
            costFollows = false;
            if (isFormatter(callee)) {
                const size_t last = line.find_last_of(' ');
                costs.formatterInstructions += std::strtod(line.c_str() + (last == std::string::npos ? 0 : last + 1), nullptr);
                costs.formatterCalls += calls;
            }
            continue;
        }
        if (line.rfind("summary:", 0) == 0) {
            costs.instructions = std::strtod(line.c_str() + 8, nullptr);
        } else if (line.rfind("cfn=", 0) == 0) {
            std::string rest = line.substr(4);
            if (!rest.empty() && rest[0] == '(') {
                const size_t close = rest.find(')');
                const std::string id = rest.substr(0, close + 1);
                if (close + 1 < rest.size()) {
                    names[id] = rest.substr(close + 2);
                }
                rest = names[id];
            }
            callee = rest;
        } else if (line.rfind("fn=", 0) == 0) {
            // A function's own name may be defined here and used by a later cfn=.
            const std::string rest = line.substr(3);
            if (!rest.empty() && rest[0] == '(') {
                const size_t close = rest.find(')');
                if (close + 1 < rest.size()) names[rest.substr(0, close + 1)] = rest.substr(close + 2);
            }
        } else if (line.rfind("calls=", 0) == 0) {
            calls = std::strtod(line.c_str() + 6, nullptr);
            costFollows = true;
        }
    }
    return costs;
}

// Ends a part of the callgrind profile under a name and reads it back from
// callgrind's default file name (callgrind.out.<pid>.<part>).
CallgrindCosts dumpCallgrindPart([[maybe_unused]] const char* name, [[maybe_unused]] int part) {
#if KORVANE_BENCH_CALLGRIND
    CALLGRIND_DUMP_STATS_AT(name);
#endif
    return readCallgrindDump("callgrind.out." + std::to_string(getpid()) + "." + std::to_string(part));
}

void zeroCallgrind() {
#if KORVANE_BENCH_CALLGRIND
    CALLGRIND_ZERO_STATS;
#endif
}

void toggleCallgrindCollection() {
#if KORVANE_BENCH_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

void reportCallgrind(const CallgrindCosts& costs, const char* part, double units, const char* unitName) {
    if (!costs.found) {
        std::printf("  under callgrind: see the dump part \"%s\" (callgrind.out.<pid>.N not in this directory)\n", part);
        return;
    }
    std::printf("  under callgrind: %.2f million instructions per %s", costs.instructions / units / 1e6, unitName);
    if (costs.formatterCalls > 0) {
        std::printf(", formatter %.1f %% of them, %.0f instructions per printed line",
                    100.0 * costs.formatterInstructions / costs.instructions,
                    costs.formatterInstructions / costs.formatterCalls);
    }
    std::printf("\n");
}

// A benchmark's game with a console that never sleeps, begun as startGame
// begins it.
struct BenchGame {
    explicit BenchGame(uint32_t seed) : random(seed), game(console, printer, random, files) {
        startGame(game, console);
    }
    BenchConsole console{false};
    test::MemoryPrinter printer;
    test::MemoryFiles files;
    SeededRandom random;
    Game game;
};

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void benchYears(int years, uint32_t seed, bool writeLines) {
    BenchGame bench(seed);
    BenchConsole& console = bench.console;
    if (writeLines) console.writeLines();
    Game& game = bench.game;

    // Only the years are timed and counted: the dialogue of a new game that
    // follows a decided war is not.
    std::vector<double> yearSeconds;
    int newGames = 0;
    uint64_t lines = 0;
    zeroCallgrind();
    for (int year = 0; year < years; ++year) {
        if (warDecided(game.state)) {
            toggleCallgrindCollection();
            startGame(game, console);
            toggleCallgrindCollection();
            ++newGames;
        }
        const uint64_t linesBefore = console.printedLines();
        const auto yearStart = Clock::now();
        runYear(game);
        yearSeconds.push_back(secondsSince(yearStart));
        lines += console.printedLines() - linesBefore;
    }
    double total = 0;
    for (double s : yearSeconds) total += s;
    const CallgrindCosts costs = underCallgrind() ? dumpCallgrindPart("years", 1) : CallgrindCosts{};

    std::printf("whole years: %d years of a 96-system game, 9 players and Ming computer-played, %zu fleets "
                "at the start, seed %u (%d new games)\n",
                years, kFleetsAtStart, seed, newGames);
    std::printf("  %.1f years per second, median %.2f ms per year, %.0f printed lines per year, %d pauses "
                "(battle lines, and the moments of the wait line and the computer turns)\n",
                years / total, 1000.0 * median(yearSeconds), static_cast<double>(lines) / years, console.pauses);
    if (writeLines) {
        std::printf("  with the line mode's writing: %.0f bytes of lines per year\n",
                    static_cast<double>(console.linesBytes) / years);
    }
    if (underCallgrind()) reportCallgrind(costs, "years", years, "year");
}

// The computer player's turn on its own: the powers of a 96-system game
// after 30 years of play move, round after round, each round from the same
// state with the fleet table emptied (so that every system that moves finds
// a free record).
void benchComputerTurns(uint32_t seed) {
    constexpr int kRounds = 200;
    BenchGame bench(seed);
    Game& game = bench.game;
    for (int year = 0; year < 30 && !warDecided(game.state); ++year) runYear(game);
    game.state.fleets.fill(FleetMovement{});
    const GameState start = game.state;

    int fleets = 0;
    zeroCallgrind();
    const double cpuStart = processorSeconds();
    const auto wallStart = Clock::now();
    for (int round = 0; round < kRounds; ++round) {
        game.state = start;
        for (PlayerId power = 0; power <= 9; ++power) {
            if (game.state.playerStatus[static_cast<size_t>(power)] == STATUS_COMPUTER) computerTurn(game, power);
        }
        for (const FleetMovement& fleet : game.state.fleets) fleets += fleet.active;
    }
    const double wall = secondsSince(wallStart);
    const double cpu = processorSeconds() - cpuStart;
    const CallgrindCosts costs = underCallgrind() ? dumpCallgrindPart("computer turns", 2) : CallgrindCosts{};
    int powers = 0;
    for (PlayerStatus status : start.playerStatus) powers += status == STATUS_COMPUTER ? 1 : 0;
    const int turns = kRounds * powers;
    std::printf("computer player: %d rounds of %d powers' turns on 96 systems after 30 years, %.1f fleets a round\n",
                kRounds, powers, static_cast<double>(fleets) / kRounds);
    std::printf("  wall %.1f us, processor %.1f us per turn\n", 1e6 * wall / turns, 1e6 * cpu / turns);
    if (underCallgrind()) {
        if (costs.found) {
            std::printf("  under callgrind: %.0f instructions per turn\n", costs.instructions / turns);
        } else {
            std::printf("  under callgrind: see the dump part \"computer turns\"\n");
        }
    }
}

constexpr int kBattleShips = 1000;

// 1000 ships of a computer-played player against 1000 defenders, with the
// console's own pause. Returns the number of steps fought: each step costs
// one side one ship, and the winner keeps what is left in the system.
int fightBattle(Console& console, uint32_t seed) {
    test::MemoryPrinter printer;
    test::MemoryFiles files;
    SeededRandom random(seed);
    Game game(console, printer, random, files);
    console.setCursorVisible(false);  // as the game keeps it from its start
    test::setUpUniverse(game.state, 2, 16);
    game.state.year = 1;
    game.state.playerStatus[1] = STATUS_COMPUTER;  // attacks without a question
    game.state.systems[2].ships = kBattleShips;
    game.state.fleets[0] = FleetMovement{1, 1, 1, 2, kBattleShips};
    processArrivals(game);
    return 2 * kBattleShips - game.state.systems[2].ships;
}

void reportBattle(FILE* out, const char* where, double wall, double cpu) {
    std::fprintf(out, "battle 1000 against 1000 %s: wall %.3f s, processor %.3f s (%.2f %% of one core)\n", where,
                 wall, cpu, 100.0 * cpu / wall);
}

void reportSystemShare(double cpu, double system) {
    std::fprintf(stderr, "  of the processor time the kernel's %.3f s, the program's own %.3f s\n", system, cpu - system);
}

void benchBattle(uint32_t seed) {
    BenchConsole console(true);
    const double cpuStart = processorSeconds();
    const auto wallStart = Clock::now();
    fightBattle(console, seed);
    reportBattle(stdout, "(screen model, real pause)", secondsSince(wallStart), processorSeconds() - cpuStart);
}

// The write calls and bytes the process has written so far, from its own
// accounting in /proc/self/io; found is false where the kernel keeps none.
struct WriteCounts {
    bool found = false;
    uint64_t calls = 0;
    uint64_t bytes = 0;
};

WriteCounts writeCounts() {
    WriteCounts counts;
    std::ifstream in("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    bool calls = false;
    bool bytes = false;
    while (in >> key >> value) {
        if (key == "syscw:") {
            counts.calls = value;
            calls = true;
        } else if (key == "wchar:") {
            counts.bytes = value;
            bytes = true;
        }
    }
    counts.found = calls && bytes;
    return counts;
}

// One line the script reads: "steps N writes W bytes B" (W and B are
// "unknown" without the kernel's counts).
void reportSteps(int steps, const WriteCounts& before, const WriteCounts& after) {
    if (!before.found || !after.found) {
        std::fprintf(stderr, "steps %d writes unknown bytes unknown\n", steps);
        return;
    }
    const uint64_t calls = after.calls - before.calls;
    const uint64_t bytes = after.bytes - before.bytes;
    std::fprintf(stderr, "steps %d writes %" PRIu64 " bytes %" PRIu64 " (%.2f writes and %.1f bytes per step)\n", steps,
                 calls, bytes, static_cast<double>(calls) / steps, static_cast<double>(bytes) / steps);
}

// The battle drawn on the real terminal. The key that ends its result screen
// should be typed ahead; the figures go to the standard error after the
// terminal has been given back (the standard output is the terminal).
int benchTerminalBattle(uint32_t seed) {
    double wall = 0;
    double cpu = 0;
    double system = 0;
    int steps = 0;
    WriteCounts before;
    WriteCounts after;
    CallgrindCosts costs;
    const int status = runInTerminal("korvane_bench", [&](Console& console) {
        zeroCallgrind();
        before = writeCounts();
        const double cpuStart = processorSeconds();
        const double systemStart = systemSeconds();
        const auto wallStart = Clock::now();
        steps = fightBattle(console, seed);
        wall = secondsSince(wallStart);
        cpu = processorSeconds() - cpuStart;
        system = systemSeconds() - systemStart;
        after = writeCounts();
        if (underCallgrind()) costs = dumpCallgrindPart("terminal battle", 1);
        return 0;
    });
    if (status != 0) return status;
    reportBattle(stderr, "(real terminal)", wall, cpu);
    reportSystemShare(cpu, system);
    reportSteps(steps, before, after);
    if (underCallgrind()) {
        if (costs.found) {
            std::fprintf(stderr, "  under callgrind: %.0f instructions per step\n", costs.instructions / steps);
        } else {
            std::fprintf(stderr, "  under callgrind: see the dump part \"terminal battle\"\n");
        }
    }
    return 0;
}

// What a battle step costs at the least: the pause of one step and one
// write of the step's bytes to the terminal, nothing drawn and no curses.
// The text is a counter at the start of the line, so the terminal has
// something plain to show.
int benchTerminalBaseline(int steps, int bytes) {
    if (isatty(STDOUT_FILENO) == 0) {
        std::fprintf(stderr, "korvane_bench: the baseline writes to a terminal\n");
        return 2;
    }
    std::vector<char> line(static_cast<size_t>(bytes), ' ');
    const WriteCounts before = writeCounts();
    const double cpuStart = processorSeconds();
    const double systemStart = systemSeconds();
    const auto wallStart = Clock::now();
    for (int step = 0; step < steps; ++step) {
        sleepBattlePause(2);
        char number[16];
        const int length = std::snprintf(number, sizeof number, "\r%d", step);
        std::memcpy(line.data(), number, std::min(line.size(), static_cast<size_t>(std::max(length, 0))));
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
    const double wall = secondsSince(wallStart);
    const double cpu = processorSeconds() - cpuStart;
    const double system = systemSeconds() - systemStart;
    const WriteCounts after = writeCounts();
    std::fprintf(stderr, "baseline for the battle: wall %.3f s, processor %.3f s (%.2f %% of one core)\n", wall, cpu,
                 100.0 * cpu / wall);
    reportSystemShare(cpu, system);
    reportSteps(steps, before, after);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int years = kDefaultYears;
    uint32_t seed = kDefaultSeed;
    bool terminalBattle = false;
    bool lines = false;
    int baselineSteps = 0;
    int baselineBytes = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--terminal-battle") {
            terminalBattle = true;
        } else if (arg == "--terminal-baseline" && i + 2 < argc) {
            baselineSteps = std::atoi(argv[i + 1]);
            baselineBytes = std::atoi(argv[i + 2]);
            i += 2;
            if (baselineSteps < 1 || baselineBytes < 1 || baselineBytes > 4096) {
                std::fprintf(stderr, "korvane_bench: --terminal-baseline wants STEPS >= 1 and BYTES 1 to 4096\n");
                return 2;
            }
        } else if (arg == "--lines") {
            lines = true;
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
            years = std::max(1, std::atoi(arg.c_str()));
        } else {
            std::fprintf(stderr,
                         "usage: korvane_bench [YEARS] [--seed N] [--lines] | korvane_bench --terminal-battle"
                         " | korvane_bench --terminal-baseline STEPS BYTES\n");
            return 2;
        }
    }
    if (baselineSteps > 0) return benchTerminalBaseline(baselineSteps, baselineBytes);
    if (terminalBattle) return benchTerminalBattle(seed);
    benchYears(years, seed, lines);
    benchComputerTurns(seed);
    benchBattle(seed);
    return 0;
}
