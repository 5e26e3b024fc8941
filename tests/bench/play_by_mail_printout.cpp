// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the printer file of a play-by-mail game played by the game's own
// year loop (see tests/printout/play_by_mail_printout.h) to standard output:
//
//   play_by_mail_printout YEARS [SEED] > KORVANE.PRN
//
// The input of prnconv's benchmark (tests/bench/prnconv_bench.sh).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "printout/play_by_mail_printout.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    const long years = argc >= 2 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc < 2 || argc > 3 || *end != '\0' || years < 1 || years > 100000) {
        std::fprintf(stderr, "usage: play_by_mail_printout YEARS [SEED] > FILE\n");
        return 2;
    }
    const unsigned seed = argc == 3 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
    const std::string bytes = korvane::test::playByMailPrintout(static_cast<int>(years), seed);
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
        std::perror("play_by_mail_printout");
        return 1;
    }
    return 0;
}
