// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the known game state through the game's own save routine into the
// file named on the command line. Built for a machine of the other byte
// order, it makes the file the converter has to turn around.
#include <cstdio>

#include "admin/save_file.h"
#include "endian/stdio_files.h"
#include "support/known_state.h"

namespace {

// A console that only remembers whether anything was written: the save
// writes nothing to the screen unless it fails.
class SilentConsole : public korvane::Console {
public:
    bool anythingWritten = false;
    void pause() override {}

protected:
    int waitForKey() override { return korvane::KEY_ENTER; }
    void written(uint8_t) override { anythingWritten = true; }
};

class NoPrinter : public korvane::Printer {
public:
    void send(uint8_t) override {}
    bool ready() override { return false; }
};

class NoChance : public korvane::RandomSource {
public:
    int16_t below(int16_t) override { return 0; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_save FILE\n");
        return 2;
    }
    SilentConsole console;
    NoPrinter printer;
    NoChance random;
    korvane::test::StdioFiles files;
    korvane::Game game(console, printer, random, files);
    korvane::test::fillKnownState(game.state);
    korvane::writeSaveFile(game, argv[1]);
    if (console.anythingWritten) {
        std::fprintf(stderr, "write_save: the save reported a problem:\n%s\n", console.screen().text().c_str());
        return 1;
    }
    return 0;
}
