// SPDX-License-Identifier: GPL-3.0-or-later
// dtaconv: converts KORVANE2.DTA in the working directory between byte orders.
#include "admin/save_file.h"
#include "convert/converter.h"
#include "core/offline_services.h"
#include "platform/file_printer.h"
#include "platform/posix_files.h"
#include "platform/terminal.h"

int main() {
    return korvane::runInTerminal("dtaconv", [](korvane::Console& console) {
        korvane::FilePrinter printer;  // opens its file only when it prints, which the converter never does
        korvane::NoChance random;  // the converter draws no chance
        korvane::PosixFiles files;
        // What saves cut off by a kill or a crash left beside the save goes first.
        files.removeLeftovers(korvane::SAVE_FILE_NAME);
        korvane::Game game(console, printer, random, files);
        return korvane::runConverter(game);
    });
}
