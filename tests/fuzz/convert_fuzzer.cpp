// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the converter: any bytes as KORVANE2.DTA and a year entry
// near the year the file holds in one byte order or the other. The file is
// either left exactly as it was, or, after a conversion that ends with
// status 0, replaced by the very same file with every word turned round,
// which then loads as a game; nothing else is ever written.
#include <cstdint>
#include <string>

#include "admin/save_file.h"
#include "convert/converter.h"
#include "core/game.h"
#include "core/random.h"
#include "fuzz/fuzz_support.h"
#include "support/memory_files.h"

namespace {

// The entry: the stored year word read in this machine's order or turned
// round (by the input's length), moved by -3..3, typed as digits.
std::string yearEntry(const std::string& file) {
    if (file.size() < 2) return "5";
    int16_t year;
    const std::string word =
        (file.size() % 2 == 0) ? korvane::fuzz::otherByteOrder(file.substr(0, 2)) : file.substr(0, 2);
    __builtin_memcpy(&year, word.data(), sizeof year);
    const int entered = year + static_cast<int>(file.size() / 2 % 7) - 3;
    return std::to_string(entered < 0 ? 0 : entered);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korvane;
    using fuzz::broken;
    const std::string original(reinterpret_cast<const char*>(data), size);
    fuzz::TypingConsole console;
    // A key for the load screen, the year and Enter; blanks answer the rest.
    console.type(" ");
    console.type(yearEntry(original));
    console.type("\r");
    fuzz::SwallowingPrinter printer;
    SeededRandom random(1);
    test::MemoryFiles files;
    files.files[SAVE_FILE_NAME] = original;
    Game game(console, printer, random, files);

    const int status = runConverter(game);
    if (status != 0 && status != 1) broken("an exit status other than 0 or 1");
    if (files.files.size() != 1) broken("a file other than the save was written");
    const std::string& result = files.files.at(SAVE_FILE_NAME);
    if (result == original) return 0;

    if (status != 0) broken("the file was changed by a conversion that failed");
    if (original.size() < SAVE_FILE_SIZE) broken("a file too short to load was changed");
    if (result != fuzz::otherByteOrder(original.substr(0, SAVE_FILE_SIZE))) {
        broken("the converted file is not the file with every word turned round");
    }
    test::MemoryFiles check;
    check.files[SAVE_FILE_NAME] = result;
    Game loader(console, printer, random, check);
    if (readSaveFile(loader, SAVE_FILE_NAME) != 0) broken("a converted file does not load in the game");
    return 0;
}
