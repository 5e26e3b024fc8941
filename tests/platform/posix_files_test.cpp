#include "platform/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/temp_directory.h"

namespace korvane {
namespace {

class PosixFilesTest : public ::testing::Test {
protected:
    PosixFiles files;
    test::TempDirectory dir;
};

std::string allBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes + bytes;
}

TEST_F(PosixFilesTest, OpeningAMissingFileFails) {
    EXPECT_LT(files.open(dir.file("KORVANE2.DTA"), OpenMode::Read), 0);
    EXPECT_LT(files.open(dir.file("no/such/dir/KORVANE2.DTA"), OpenMode::Write), 0);
}

TEST_F(PosixFilesTest, WrittenBytesReadBackUnchanged) {
    const std::string name = dir.file("KORVANE2.DTA");
    const std::string bytes = allBytes();
    const mode_t mask = umask(022);
    int handle = files.open(name, OpenMode::Write);
    umask(mask);
    ASSERT_GE(handle, 0);
    // The save file must not leak into programs the game might start.
    EXPECT_TRUE(fcntl(handle, F_GETFD) & FD_CLOEXEC);
    EXPECT_EQ(files.write(handle, bytes.data(), 300), 300);
    EXPECT_EQ(files.write(handle, bytes.data() + 300, static_cast<int>(bytes.size()) - 300),
              static_cast<int>(bytes.size()) - 300);
    EXPECT_EQ(files.sync(handle), 0);
    EXPECT_EQ(files.close(handle), 0);

    struct stat info {};
    ASSERT_EQ(stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    handle = files.open(name, OpenMode::Read);
    ASSERT_GE(handle, 0);
    std::string back(bytes.size() + 10, '\0');
    // Asking for more than is there gives the short count, then 0 at the end.
    EXPECT_EQ(files.read(handle, back.data(), static_cast<int>(back.size())), static_cast<int>(bytes.size()));
    EXPECT_EQ(files.read(handle, back.data(), 10), 0);
    EXPECT_EQ(files.close(handle), 0);
    back.resize(bytes.size());
    EXPECT_EQ(back, bytes);
}

TEST_F(PosixFilesTest, OpeningForWritingTruncates) {
    const std::string name = dir.file("KORVANE2.DTA");
    test::writeWholeFile(name, "a much longer earlier save");
    const int handle = files.open(name, OpenMode::Write);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(files.write(handle, "neu", 3), 3);
    EXPECT_EQ(files.close(handle), 0);
    EXPECT_EQ(test::readWholeFile(name), "neu");
}

TEST_F(PosixFilesTest, RenameReplacesTheTargetAndRemoveDeletes) {
    const std::string temp = dir.file("KORVANE2.TMP");
    const std::string save = dir.file("KORVANE2.DTA");
    test::writeWholeFile(temp, "new");
    test::writeWholeFile(save, "old save");
    EXPECT_EQ(files.rename(temp, save), 0);
    EXPECT_EQ(test::readWholeFile(save), "new");
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_LT(files.rename(temp, save), 0);  // nothing left to move

    EXPECT_EQ(files.remove(save), 0);
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_LT(files.remove(save), 0);
}

TEST_F(PosixFilesTest, ADirectoryIsNoSaveFile) {
    const std::string name = dir.file("KORVANE2.DTA");
    std::filesystem::create_directory(name);
    EXPECT_LT(files.open(name, OpenMode::Write), 0);
    const int handle = files.open(name, OpenMode::Read);
    if (handle >= 0) {
        char buffer[16];
        EXPECT_LT(files.read(handle, buffer, sizeof buffer), 0);
        files.close(handle);
    }
}

TEST_F(PosixFilesTest, CallsOnAClosedHandleFail) {
    const int handle = files.open(dir.file("x"), OpenMode::Write);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(files.close(handle), 0);
    char byte = 0;
    EXPECT_LT(files.write(handle, &byte, 1), 0);
    EXPECT_LT(files.read(handle, &byte, 1), 0);
    EXPECT_LT(files.sync(handle), 0);
    EXPECT_LT(files.close(handle), 0);
}

}  // namespace
}  // namespace korvane
