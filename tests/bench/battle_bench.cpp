// A battle of 1000 ships against 1000 with the real pause between its
// lines: prints wall time, processor time and the number of steps. The
// pauses must sleep, so the processor time stays far below the wall time.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "core/game.h"
#include "core/random.h"
#include "platform/battle_pause.h"
#include "support/memory_files.h"
#include "support/memory_printer.h"
#include "support/test_game.h"
#include "year/arrivals.h"

namespace {

using namespace korvane;

// The screen model with the terminal's pause; every key wait is answered at once.
class SleepingConsole : public Console {
public:
    void pause() override {
        ++pauses;
        sleepBattlePause();
    }
    int pauses = 0;

protected:
    int waitForKey() override { return ' '; }
};

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main() {
    SleepingConsole console;
    test::MemoryPrinter printer;
    test::MemoryFiles files;
    const auto seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    SeededRandom random(seed);
    Game game(console, printer, random, files);
    test::setUpUniverse(game.state, 2, 16);
    game.state.year = 1;
    game.state.playerStatus[1] = STATUS_COMPUTER;  // attacks without a question
    game.state.systems[2].ships = 1000;
    game.state.fleets[0] = FleetMovement{1, 1, 1, 2, 1000};

    const double cpuStart = processorSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    processArrivals(game);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    const double cpu = processorSeconds() - cpuStart;

    const StarSystem& contested = game.state.systems[2];
    std::printf("battle 1000 against 1000 (seed %u): %d steps, %d pauses\n", seed, console.pauses / 2, console.pauses);
    std::printf("winner %s with %d ships\n", playerName(game.state, contested.owner), contested.ships);
    std::printf("wall time %.3f s, processor time %.3f s (%.1f %%)\n", wall.count(), cpu, 100.0 * cpu / wall.count());
    return 0;
}
