// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzzers' seed corpus: saves of new universes of several sizes
// and player counts, fresh and after years of computer play, each in this
// machine's byte order and in the other one.
//
//   fuzz_seed_corpus DIRECTORY
#include <cstdio>
#include <fstream>
#include <string>

#include "admin/save_file.h"
#include "core/game.h"
#include "core/random.h"
#include "fuzz/fuzz_support.h"
#include "program/universe.h"
#include "support/memory_files.h"
#include "year/year_loop.h"

// Builds a game in memory for each mix of 3 player counts, 3 sizes and 2 spans of play, 18 in all,
// and writes each save to disk twice, 36 files. The console is loaded with the setup answers
// first, createUniverse reads them, and runYear then ages the game before it is saved. Random
// draws and fallback keys come from fixed sequences, so a run repeats the same games.
int main(int argc, char** argv) {
    using namespace korvane;
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_corpus DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[1];
    int written = 0;
    for (char players : {'1', '4', '9'}) {
        for (char size : {'1', '5', '9'}) {
            for (int years : {0, 12}) {
                fuzz::TypingConsole console;
                fuzz::SwallowingPrinter printer;
                // The digits count by character code: '1', '1' and 0 years give 49 * 1000 + 49 *
                // 10 + 0 = 49490. Each mix gets a seed of its own.
                SeededRandom random(static_cast<uint32_t>(players * 1000 + size * 10 + years));
                test::MemoryFiles files;
                Game game(console, printer, random, files);
                console.type(std::string{players, size, '2'});
                for (char n = '1'; n <= players; ++n) console.type(std::string("Spieler") + n + "\r");
                console.type("wj0");
                createUniverse(game);
                for (size_t p = 1; p <= 9; ++p) {
                    if (game.state.playerStatus[p] == STATUS_PERSON) game.state.playerStatus[p] = STATUS_COMPUTER;
                }
                // Play stops early once no player is left, so the file name below takes the year
                // from the state, not from the count asked for.
                for (int year = 0; year < years && game.state.numPlayers > 0; ++year) runYear(game);
                if (!writeSaveFile(game, SAVE_FILE_NAME)) return 1;
                const std::string save = files.files.at(SAVE_FILE_NAME);
                const std::string name =
                    directory + "/universe-" + players + "-" + size + "-year-" + std::to_string(game.state.year);
                std::ofstream(name + "-here.dta", std::ios::binary) << save;
                std::ofstream(name + "-other.dta", std::ios::binary) << fuzz::otherByteOrder(save);
                written += 2;
            }
        }
    }
    std::printf("%d saves written to %s\n", written, directory.c_str());
    return 0;
}
