// SPDX-License-Identifier: GPL-3.0-or-later
// korvane: the game in the terminal, with its save file and printer file in
// the working directory.
#include "admin/save_file.h"
#include "core/game.h"
#include "program/program.h"
#include "core/clock_random.h"
#include "platform/file_printer.h"
#include "platform/posix_files.h"
#include "platform/terminal.h"

int main() {
    return korvane::runInTerminal("korvane", [](korvane::Console& console) {
        korvane::FilePrinter printer;
        korvane::ClockRandom random;
        korvane::PosixFiles files;
        // What saves cut off by a kill or a crash left beside the save goes first.
        files.removeLeftovers(korvane::SAVE_FILE_NAME);
        korvane::Game game(console, printer, random, files);
        return korvane::runProgram(game);
    });
}
