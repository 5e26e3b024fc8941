// SPDX-License-Identifier: GPL-3.0-or-later
// The save through the real file layer where the disk runs out: a file size
// limit and a small disk of its own. Each case runs in a child process, which
// may lower its limit or mount a disk without touching the test's own.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "admin/save_file.h"
#include "platform/child_process.h"
#include "platform/posix_files.h"
#include "platform/temp_directory.h"
#include "platform/terminal_signals.h"
#include "support/known_state.h"
#include "support/saved_fields.h"
#include "support/test_game.h"

namespace korvane {
namespace {

const std::string kNoRoom = "\n KORVANE2.DTA - Nicht genug Platz auf der Diskette!\n";

// A child that saved where the fleets, the systems and the rogue star did
// not fit: it ended by itself with status 0, and each of those blocks said so.
void expectTheLastThreeBlocksWithoutRoom(const test::ChildOutcome& outcome, const char* statuses) {
    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.status, 0) << statuses;
    EXPECT_EQ(outcome.output, kNoRoom + kNoRoom + kNoRoom);
}

// The file size limit is a disk without room: the block that does not fit
// and every block after it say so, the old save stays, and the game lives on
// (the limit's signal would end it).
TEST(SaveOnDisk, AFileSizeLimitIsADiskWithoutRoom) {
    test::TempDirectory dir;
    const std::string name = dir.file("KORVANE2.DTA");
    const std::string old = test::knownStateBytes(3);
    test::writeWholeFile(name, old);
    const test::ChildOutcome outcome = test::runInChild([&](const auto& report) {
        TerminalSignalHandlers signals;
        const rlimit limit{5000, 5000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return test::CHILD_CANNOT_TRY;
        if (chdir(dir.path().c_str()) != 0) return test::CHILD_CANNOT_TRY;
        PosixFiles files;
        report(test::saveKnownState(files, SAVE_FILE_NAME, 4));
        return 0;
    });
    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.status, 0);
    // Fleets, systems and rogue star: the first block beyond the limit and the two after it.
    EXPECT_EQ(outcome.output, kNoRoom + kNoRoom + kNoRoom);
    EXPECT_TRUE(test::readWholeFile(name) == old) << "the old save was changed";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a file of the save was left";
}

// A disk of 16 KiB holds one save but not a second one beside it.
TEST(SaveOnDisk, AFullDiskKeepsTheOldSave) {
    test::TempDirectory dir;
    const std::string first = test::knownStateBytes(3);
    const test::ChildOutcome outcome = test::runInChild([&](const auto& report) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=16k") != 0) {
            return test::CHILD_CANNOT_TRY;
        }
        if (chdir(dir.path().c_str()) != 0) return test::CHILD_CANNOT_TRY;
        PosixFiles files;
        if (!test::saveKnownState(files, SAVE_FILE_NAME, 3).empty()) return 1;
        if (test::readWholeFile(SAVE_FILE_NAME) != first) return 2;
        report(test::saveKnownState(files, SAVE_FILE_NAME, 4));
        if (test::readWholeFile(SAVE_FILE_NAME) != first) return 3;
        if (std::distance(std::filesystem::directory_iterator("."), {}) != 1) return 4;
        return 0;
    });
    if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "no small disk can be mounted here";
    // The new file gets the one page left: the fleets block breaks off there.
    expectTheLastThreeBlocksWithoutRoom(outcome, "1: first save failed, 2: first save wrong, 3: old save lost, 4: a file left");
}

// A folder that takes no new file, so that the save is written in place:
// a save that cannot fit there says so block by block as elsewhere, and the
// old save stays as it was instead of half old and half new. With room the
// save goes in.
TEST(SaveOnDisk, ASaveInPlaceThatCannotFitLeavesTheOldSaveWhole) {
    test::TempDirectory dir;
    const std::string name = dir.file(SAVE_FILE_NAME);
    const std::string old = test::knownStateBytes(3);
    test::writeWholeFile(name, old);
    // Root plays as the user nobody, who owns the save but not the folder;
    // any other user plays in a folder of his own that he may not write.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(name.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(chmod(dir.path().c_str(), root ? 0755 : 0555), 0);
    const test::ChildOutcome outcome = test::runInChild([&](const auto& report) {
        TerminalSignalHandlers signals;
        if (!test::playAsOrdinaryUser()) return test::CHILD_CANNOT_TRY;
        if (chdir(dir.path().c_str()) != 0) return test::CHILD_CANNOT_TRY;
        if (access(".", W_OK) == 0) return test::CHILD_CANNOT_TRY;  // the folder would take a new file
        const rlimit limit{5000, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return test::CHILD_CANNOT_TRY;
        PosixFiles files;
        report(test::saveKnownState(files, SAVE_FILE_NAME, 4));
        if (test::readWholeFile(SAVE_FILE_NAME) != old) return 1;
        const rlimit enough{RLIM_INFINITY, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &enough) != 0) return test::CHILD_CANNOT_TRY;
        if (!test::saveKnownState(files, SAVE_FILE_NAME, 4).empty()) return 2;
        return test::readWholeFile(SAVE_FILE_NAME) == test::knownStateBytes(4) ? 0 : 3;
    });
    chmod(dir.path().c_str(), 0700);
    if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot play as an ordinary user here";
    expectTheLastThreeBlocksWithoutRoom(outcome, "1: the old save was changed, 2: the save with room failed, 3: it wrote wrong bytes");
}

// A save in place over a file with holes, on a full disk: the holes need
// blocks the disk does not have. The blocks that would go there say so, and
// the old file keeps every byte.
TEST(SaveOnDisk, ASaveInPlaceOverHolesOnAFullDiskLeavesTheOldSaveWhole) {
    test::TempDirectory dir;
    const test::ChildOutcome outcome = test::runInChild([&](const auto& report) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=16k,mode=755") != 0) {
            return test::CHILD_CANNOT_TRY;
        }
        if (chdir(dir.path().c_str()) != 0) return test::CHILD_CANNOT_TRY;
        // An old save of 11139 bytes whose middle page is a hole.
        const std::string old = test::knownStateBytes(3);
        const int fd = open(SAVE_FILE_NAME, O_WRONLY | O_CREAT, 0644);
        if (fd < 0 || pwrite(fd, old.data(), 100, 0) != 100 ||
            pwrite(fd, old.data() + 10139, 1000, 10139) != 1000 || close(fd) != 0) {
            return test::CHILD_CANNOT_TRY;
        }
        const std::string before = test::readWholeFile(SAVE_FILE_NAME);
        // The disk filled up to the last block.
        const int filler = open("voll", O_WRONLY | O_CREAT, 0644);
        const std::string page(4096, 'x');
        while (write(filler, page.data(), page.size()) > 0) {
        }
        close(filler);
        if (chown(SAVE_FILE_NAME, 65534, 65534) != 0 || !test::playAsOrdinaryUser()) return test::CHILD_CANNOT_TRY;
        if (access(".", W_OK) == 0) return test::CHILD_CANNOT_TRY;  // the folder would take a new file
        PosixFiles files;
        report(test::saveKnownState(files, SAVE_FILE_NAME, 4));
        return test::readWholeFile(SAVE_FILE_NAME) == before ? 0 : 1;
    });
    if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "no small disk can be mounted here";
    // Fleets, systems and rogue star reach into the hole or beyond it.
    expectTheLastThreeBlocksWithoutRoom(outcome, "the old save was changed");
}

}  // namespace
}  // namespace korvane
