// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/temp_directory.h"
#include "web/storage_files.h"
#include "web/storage_printer.h"

namespace korvane {
namespace {

using test::readWholeFile;
using test::TempDirectory;
using test::writeWholeFile;

// The browser's storage as the files see it: how often it was asked to
// keep the files, and whether it does.
struct Storage {
    int persisted = 0;
    int result = 0;
    PersistStorage persist() {
        return [this] {
            ++persisted;
            return result;
        };
    }
};

int writeReplacement(StorageFiles& files, const std::string& name, const std::string& bytes, bool commit) {
    const int handle = files.open(name, OpenMode::Replace);
    if (handle < 0) return -1;
    int result = files.write(handle, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size()) ? 0 : -1;
    if (result == 0 && files.sync(handle) < 0) result = -1;
    if (result == 0 && commit && files.commit(handle) < 0) result = -1;
    if (files.close(handle) < 0) result = -1;
    return result;
}

TEST(StorageFilesTest, ASaveIsKeptInTheBrowserBeforeItCountsAsDone) {
    TempDirectory dir;
    const std::string save = dir.file("KORVANE2.DTA");
    Storage storage;
    StorageFiles files(storage.persist());

    writeWholeFile(save, "old");
    // A replacement dropped without commit leaves the old file and nothing beside it.
    EXPECT_EQ(writeReplacement(files, save, "half", false), 0);
    EXPECT_EQ(readWholeFile(save), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_EQ(storage.persisted, 0);

    EXPECT_EQ(writeReplacement(files, save, "new", true), 0);
    EXPECT_EQ(readWholeFile(save), "new");
    EXPECT_EQ(storage.persisted, 1) << "the commit keeps the save in the browser";

    // A browser that refuses to keep it: the save fails.
    storage.result = -1;
    EXPECT_EQ(writeReplacement(files, save, "newer", true), -1);
    storage.result = 0;

    // Read back whole; a folder under the name is no save and is not replaced.
    const int handle = files.open(save, OpenMode::Read);
    ASSERT_GE(handle, 0);
    char bytes[16] = {};
    EXPECT_EQ(files.read(handle, bytes, sizeof bytes), 5);
    EXPECT_EQ(files.close(handle), 0);
    const std::string folder = dir.file("FOLDER");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    EXPECT_LT(files.open(folder, OpenMode::Read), 0);
    EXPECT_LT(files.open(folder, OpenMode::Replace), 0);
    EXPECT_LT(files.open(dir.file("MISSING"), OpenMode::Read), 0);

    const int before = storage.persisted;
    EXPECT_EQ(files.remove(save), 0);
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_EQ(storage.persisted, before + 1) << "a removal is kept as well";
    EXPECT_LT(files.remove(save), 0);
}

TEST(StoragePrinterTest, PrintoutsAreAppendedAndKeptAtTheEndOfEveryReport) {
    TempDirectory dir;
    const std::string path = dir.file("KORVANE.PRN");
    Storage storage;
    {
        StoragePrinter printer(storage.persist(), path);
        EXPECT_TRUE(printer.ready());
        EXPECT_FALSE(std::filesystem::exists(path)) << "asking whether the printer is ready makes no file";
        EXPECT_TRUE(printer.flush());
        EXPECT_FALSE(std::filesystem::exists(path)) << "a report that printed nothing makes no file";
        EXPECT_EQ(storage.persisted, 0);
        for (char byte : std::string("A\n\r\x84")) printer.send(static_cast<uint8_t>(byte));
        EXPECT_TRUE(printer.flush());
        EXPECT_EQ(readWholeFile(path), "A\n\r\x84");
        EXPECT_EQ(storage.persisted, 1);
        // Written, but not kept by the browser: the printout counts as lost.
        storage.result = -1;
        printer.send('-');
        EXPECT_FALSE(printer.flush());
        storage.result = 0;
        printer.send('B');
    }
    EXPECT_EQ(readWholeFile(path), "A\n\r\x84-B") << "the last bytes reach the file when the printer goes";

    // A printer file that cannot be made: the printer is off line and its bytes are dropped.
    StoragePrinter offLine(storage.persist(), dir.file("gone/KORVANE.PRN"));
    EXPECT_FALSE(offLine.ready());
    offLine.send('C');
    EXPECT_FALSE(offLine.flush());
    EXPECT_FALSE(std::filesystem::exists(dir.file("gone")));
}

}  // namespace
}  // namespace korvane
