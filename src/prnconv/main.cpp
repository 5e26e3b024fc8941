// SPDX-License-Identifier: GPL-3.0-or-later
// prnconv: the game's printer file as PDF or plain text, and order sheets from a save.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("prnconv %s\n", KORVANE_VERSION);
        return 0;
    }
    std::fprintf(stderr, "Aufruf: prnconv [--text | --orders] [--year N] [-o DATEI] [DATEI]\n");
    return 2;
}
