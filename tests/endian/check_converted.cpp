// SPDX-License-Identifier: GPL-3.0-or-later
// The host half of the test across byte orders: the file that the game wrote
// on a big-endian machine (FOREIGN_SAVE) is converted here with the real file
// layer in the working directory and read back by the game's loader.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "admin/save_file.h"
#include "convert/converter.h"
#include "core/cp437.h"
#include "platform/posix_files.h"
#include "support/known_state.h"
#include "support/saved_fields.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// Takes a save written on a big-endian machine through the converter and the loader, and compares
// the result with the save this machine writes from the same known state. The two helpers move
// whole files as raw bytes, and each step runs in a fresh game on real files in the working
// directory. A file that can't be opened reads as an empty string, which the size checks catch.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next step opens it.
void store(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The game comes last because it is built from the four members above it, which are initialized in
// the order of declaration.
struct RealGame {
    test::ScriptedConsole console;
    test::MemoryPrinter printer;
    test::ScriptedRandom random;
    PosixFiles files;
    Game game{console, printer, random, files};
};

TEST(AcrossByteOrders, BigEndianSaveIsConvertedToThisMachinesFile) {
    const char* foreignPath = std::getenv("FOREIGN_SAVE");
    ASSERT_NE(foreignPath, nullptr) << "FOREIGN_SAVE names the file written on the big-endian machine";
    const std::string foreign = contents(foreignPath);
    ASSERT_EQ(foreign.size(), 11139u);
    EXPECT_EQ(static_cast<uint8_t>(foreign[0]) << 8 | static_cast<uint8_t>(foreign[1]), 5)
        << "the writer stores the year with the high byte first";

    // The reference file: the same known state, saved by this machine's own routine.
    GameState known;
    test::fillKnownState(known);
    RealGame writer;
    writer.game.state = known;
    writeSaveFile(writer.game, "HIER.DTA");
    const std::string here = contents("HIER.DTA");
    ASSERT_EQ(here.size(), 11139u);
    // On a big-endian host the two files may be equal, so they must differ only on a little-endian
    // one.
    if constexpr (std::endian::native == std::endian::little) {
        ASSERT_NE(here, foreign);
    }

    store(SAVE_FILE_NAME, foreign);
    RealGame converter;
    converter.console.keys({' '}).type("5").keys({KEY_ENTER, ' '});
    EXPECT_EQ(runConverter(converter.game), 0);
    EXPECT_NE(converter.console.transcript().find("In welchem Jahr (Spielrunde) befindet sich das Spiel : 5"),
              std::string::npos);
    EXPECT_EQ(converter.console.screensAtKeyWaits().back(),
              "\n Die Daten des Spieles werden gespeichert!\n\n\n\n Bitte eine Taste dr\u00fccken :\n");
    EXPECT_EQ(contents(SAVE_FILE_NAME), here) << "byte for byte the file this machine writes";
    // Counts the directory entries, so the test must start in an empty working directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 2)
        << "only the two saves, no file of the save left behind";

    RealGame loader;
    EXPECT_EQ(readSaveFile(loader.game, SAVE_FILE_NAME), 0);
    EXPECT_EQ(loader.console.transcript(), "");
    const GameState& loaded = loader.game.state;
    test::expectSavedFieldsEqual(loaded, known);

    // A second run must recognize the converted file and leave its bytes alone.
    RealGame again;
    again.console.keys({' '}).type("5").keys({KEY_ENTER, ' '});
    EXPECT_EQ(runConverter(again.game), 0);
    EXPECT_NE(again.console.screensAtKeyWaits().back().find("bereits das richtige Format"), std::string::npos);
    EXPECT_EQ(contents(SAVE_FILE_NAME), here);
}

}  // namespace
}  // namespace korvane
