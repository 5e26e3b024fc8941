// SPDX-License-Identifier: GPL-3.0-or-later
// Two saves of the same game at the same moment, one written into the old
// file in place (a second player of the group saves), one beside it and
// renamed over it (the owner saves): of the two, the one reported as done is
// the one on disk.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "admin/save_file.h"
#include "platform/posix_files.h"
#include "platform/shared_folder.h"
#include "support/known_state.h"
#include "support/saved_fields.h"
#include "support/test_game.h"

namespace korvane {
namespace {

using test::FIRST;
using test::SECOND;
using test::SharedFolder;

ino_t inodeOf(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 ? info.st_ino : 0;
}

// While a save in place writes the file it holds the save's lock on it; a
// save beside the file waits for that before it renames, so that the save
// in place does not go into a file that is no longer the save.
TEST(OverlappingSaves, ASaveBesideWaitsForTheWriteOfASaveInPlace) {
    test::TempDirectory dir;
    const std::string name = dir.file(SAVE_FILE_NAME);
    test::writeWholeFile(name, test::knownStateBytes(3));
    const ino_t old = inodeOf(name);
    const int inPlace = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(inPlace, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(inPlace, F_OFD_SETLK, &lock), 0) << "no locks on " << dir.path();

    std::string beside = "(not done)";
    std::thread saver([&] {
        PosixFiles files;
        beside = test::saveKnownState(files, name, 4);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(inodeOf(name), old) << "the save beside renamed while the save in place wrote";
    const std::string year5 = test::knownStateBytes(5);
    EXPECT_EQ(::pwrite(inPlace, year5.data(), year5.size(), 0), static_cast<ssize_t>(year5.size()));
    ::close(inPlace);  // the write in place is done: its lock goes
    saver.join();

    EXPECT_EQ(beside, "");
    EXPECT_TRUE(test::readWholeFile(name) == test::knownStateBytes(4)) << "the save reported last is not on disk";
}

// A save held just before it commits: it tells `paused` and waits for a
// byte on `resume`.
class PausedBeforeCommit : public FileSystem {
public:
    PausedBeforeCommit(int paused, int resume) : paused_(paused), resume_(resume) {}
    int open(const std::string& name, OpenMode mode) override { return real_.open(name, mode); }
    int read(int handle, void* buffer, int count) override { return real_.read(handle, buffer, count); }
    int write(int handle, const void* buffer, int count) override { return real_.write(handle, buffer, count); }
    int sync(int handle) override { return real_.sync(handle); }
    int commit(int handle) override {
        char go = 0;
        if (::write(paused_, "p", 1) != 1 || ::read(resume_, &go, 1) != 1) return -1;
        return real_.commit(handle);
    }
    int close(int handle) override { return real_.close(handle); }
    int remove(const std::string& name) override { return real_.remove(name); }

private:
    PosixFiles real_;
    int paused_;
    int resume_;
};

// The second player saves in place and is held with his bytes ready; the
// owner's save beside the file is made meanwhile. The save in place then
// finds its file replaced: it reports the failure instead of writing into
// the old file, and the owner's save stays on disk.
TEST(OverlappingSaves, ASaveInPlaceWhoseFileWasReplacedMeanwhileFails) {
    if (geteuid() != 0) GTEST_SKIP() << "playing as several users needs root";
    SharedFolder folder;
    if (!folder.ready()) GTEST_SKIP() << "cannot give folders to the players here";
    const std::string name = folder.shared(SAVE_FILE_NAME);
    ASSERT_TRUE(SharedFolder::give(name, test::knownStateBytes(3), FIRST, 0660));
    ASSERT_EQ(::chown(name.c_str(), FIRST, test::GROUP), 0);
    int paused[2];
    int resume[2];
    ASSERT_EQ(::pipe(paused), 0);
    ASSERT_EQ(::pipe(resume), 0);

    test::ChildOutcome second;
    std::thread secondPlayer([&] {
        second = test::runAsPlayer(SECOND, folder, [&](const auto& report) {
            PausedBeforeCommit files(paused[1], resume[0]);
            report(test::saveKnownState(files, SAVE_FILE_NAME, 5));
            return 0;
        });
    });
    // Not for ever: a child that cannot play never pauses.
    pollfd pause{paused[0], POLLIN, 0};
    char held = 0;
    const bool waiting = ::poll(&pause, 1, 10000) == 1 && ::read(paused[0], &held, 1) == 1;
    test::ChildOutcome first;
    if (waiting) {
        first = test::runAsPlayer(FIRST, folder, [](const auto& report) {
            PosixFiles files;
            report(test::saveKnownState(files, SAVE_FILE_NAME, 4));
            return 0;
        });
    }
    EXPECT_EQ(::write(resume[1], "g", 1), 1);
    secondPlayer.join();
    for (const int end : {paused[0], paused[1], resume[0], resume[1]}) ::close(end);
    if (second.status == test::CHILD_CANNOT_TRY || first.status == test::CHILD_CANNOT_TRY) {
        GTEST_SKIP() << "cannot play as the players here";
    }
    ASSERT_TRUE(waiting && first.exited && second.exited);
    EXPECT_EQ(first.output, "");
    EXPECT_EQ(second.output, "\n KORVANE2.DTA - Fehler beim Öffnen der Datei!\n");
    EXPECT_TRUE(test::readWholeFile(name) == test::knownStateBytes(4)) << "the save reported as done is not on disk";
    struct stat saved {};
    ASSERT_EQ(::stat(name.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_uid, FIRST);
}

}  // namespace
}  // namespace korvane
