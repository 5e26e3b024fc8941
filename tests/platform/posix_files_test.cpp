// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_files.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/child_process.h"
#include "platform/temp_directory.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

class PosixFilesTest : public ::testing::Test {
protected:
    PosixFiles files;
    test::TempDirectory dir;

    // Writes a whole replacement of the file and commits it: 0, or the
    // negative result of the first call that failed.
    int replace(const std::string& name, const std::string& bytes) {
        const int handle = files.open(name, OpenMode::Replace);
        if (handle < 0) return handle;
        int result = files.write(handle, bytes.data(), static_cast<int>(bytes.size()));
        result = result == static_cast<int>(bytes.size()) ? files.sync(handle) : -1;
        if (result >= 0) result = files.commit(handle);
        const int closed = files.close(handle);
        return result < 0 ? result : closed;
    }
};

std::string allBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes + bytes;
}

mode_t permissions(const std::string& name) {
    struct stat info {};
    return stat(name.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST_F(PosixFilesTest, OpeningAMissingFileFails) {
    EXPECT_LT(files.open(dir.file("KORVANE2.DTA"), OpenMode::Read), 0);
    EXPECT_LT(files.open(dir.file("no/such/dir/KORVANE2.DTA"), OpenMode::Replace), 0);
}

TEST_F(PosixFilesTest, WrittenBytesReadBackUnchanged) {
    const std::string name = dir.file("KORVANE2.DTA");
    const std::string bytes = allBytes();
    const mode_t mask = umask(022);
    int handle = files.open(name, OpenMode::Replace);
    umask(mask);
    ASSERT_GE(handle, 0);
    // The save file must not leak into programs the game might start.
    EXPECT_TRUE(fcntl(handle, F_GETFD) & FD_CLOEXEC);
    EXPECT_EQ(files.write(handle, bytes.data(), 300), 300);
    EXPECT_EQ(files.write(handle, bytes.data() + 300, static_cast<int>(bytes.size()) - 300),
              static_cast<int>(bytes.size()) - 300);
    EXPECT_EQ(files.sync(handle), 0);
    EXPECT_FALSE(fs::exists(name)) << "the file appears only once it is complete";
    EXPECT_EQ(files.commit(handle), 0);
    EXPECT_EQ(files.close(handle), 0);
    // A new save gets the permissions any new file gets.
    EXPECT_EQ(permissions(name), 0644u);

    handle = files.open(name, OpenMode::Read);
    ASSERT_GE(handle, 0);
    std::string back(bytes.size() + 10, '\0');
    // Asking for more than is there gives the short count, then 0 at the end.
    EXPECT_EQ(files.read(handle, back.data(), static_cast<int>(back.size())), static_cast<int>(bytes.size()));
    EXPECT_EQ(files.read(handle, back.data(), 10), 0);
    EXPECT_EQ(files.close(handle), 0);
    back.resize(bytes.size());
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(dir.listing(), "KORVANE2.DTA");
}

// The old file stays whole until the new one is complete, and a replacement
// given up leaves nothing behind.
TEST_F(PosixFilesTest, TheOldFileStaysUntilTheCommit) {
    const std::string name = dir.file("KORVANE2.DTA");
    test::writeWholeFile(name, "a much longer earlier save");
    int handle = files.open(name, OpenMode::Replace);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(files.write(handle, "halb", 4), 4);
    EXPECT_EQ(test::readWholeFile(name), "a much longer earlier save");
    EXPECT_EQ(files.close(handle), 0);
    EXPECT_EQ(test::readWholeFile(name), "a much longer earlier save");
    EXPECT_EQ(dir.listing(), "KORVANE2.DTA");

    EXPECT_EQ(replace(name, "neu"), 0);
    EXPECT_EQ(test::readWholeFile(name), "neu");
    EXPECT_EQ(dir.listing(), "KORVANE2.DTA");

    // A replacement still open when the files go away is dropped too.
    {
        PosixFiles other;
        ASSERT_GE(other.open(name, OpenMode::Replace), 0);
    }
    EXPECT_EQ(dir.listing(), "KORVANE2.DTA");
}

// In a shared folder anyone may plant a file or a link under any name: the
// save writes through none of them.
TEST_F(PosixFilesTest, APlantedLinkIsNeverWrittenThrough) {
    const std::string victim = dir.file("victim");
    test::writeWholeFile(victim, "precious");
    for (const char* planted : {"KORVANE2.DTA.tmp", "KORVANE2.DTA.neu", "KORVANE2.DTA.neu-000000"}) {
        fs::create_symlink(victim, dir.file(planted));
    }
    EXPECT_EQ(replace(dir.file("KORVANE2.DTA"), "Spielstand"), 0);
    EXPECT_EQ(test::readWholeFile(victim), "precious");
    EXPECT_EQ(test::readWholeFile(dir.file("KORVANE2.DTA")), "Spielstand");
    EXPECT_TRUE(fs::is_symlink(dir.file("KORVANE2.DTA.tmp")));
}

// Where the system cannot link an unnamed file in (no /proc), the new file
// gets a name of its own, created exclusively: still never a planted link,
// and nothing left behind.
TEST_F(PosixFilesTest, WithoutUnnamedFilesTheNewFileHasANameOfItsOwn) {
    const std::string name = dir.file("KORVANE2.DTA");
    const std::string victim = dir.file("victim");
    test::writeWholeFile(victim, "precious");
    test::writeWholeFile(name, "alt");
    chmod(name.c_str(), 0640);
    fs::create_symlink(victim, dir.file("KORVANE2.DTA.neu-000000"));
    const test::ChildOutcome outcome = test::runInChild([&](const auto& report) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", "/proc", "tmpfs", 0, nullptr) != 0) {
            return test::CHILD_CANNOT_TRY;
        }
        PosixFiles named;
        const int handle = named.open(name, OpenMode::Replace);
        if (handle < 0) return 1;
        std::string names;
        for (const auto& entry : fs::directory_iterator(dir.path())) names += entry.path().filename().string() + " ";
        report(names);
        if (named.write(handle, "neu", 3) != 3 || named.sync(handle) != 0 || named.commit(handle) != 0) return 2;
        return named.close(handle) == 0 ? 0 : 3;
    });
    if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot hide /proc here";
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.output.find("KORVANE2.DTA.neu-"), std::string::npos) << "no named file was written";
    EXPECT_EQ(test::readWholeFile(name), "neu");
    EXPECT_EQ(permissions(name), 0640u);
    EXPECT_EQ(test::readWholeFile(victim), "precious");
    EXPECT_EQ(dir.listing(), "KORVANE2.DTA KORVANE2.DTA.neu-000000 victim");
}

// A game killed in the middle of a save, with its new file named all along,
// leaves that file behind; the next start takes it away, and the old save
// is the one that stays.
TEST_F(PosixFilesTest, TheFileOfASaveCutOffByAKillGoesAtTheNextStart) {
    const std::string name = dir.file("KORVANE2.DTA");
    test::writeWholeFile(name, "alt");
    const test::ChildOutcome outcome = test::runInChild([&](const auto&) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", "/proc", "tmpfs", 0, nullptr) != 0) {
            return test::CHILD_CANNOT_TRY;
        }
        PosixFiles killed;
        const int handle = killed.open(name, OpenMode::Replace);
        if (handle < 0 || killed.write(handle, "halb", 4) != 4) return 1;
        _exit(0);  // ends as a kill would: nothing is cleaned up
    });
    if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot hide /proc here";
    ASSERT_TRUE(outcome.exited);
    ASSERT_EQ(outcome.status, 0);
    ASSERT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2) << dir.listing();
    files.removeLeftovers(name);
    EXPECT_EQ(dir.listing(), "KORVANE2.DTA");
    EXPECT_EQ(test::readWholeFile(name), "alt");
}

// A save that is a link (to a removable disk, say) stays a link, and the
// file it points to gets the new save; the link may lead through further links.
TEST_F(PosixFilesTest, ASaveThatIsALinkStaysALink) {
    fs::create_directory(dir.file("disk"));
    const std::string real = dir.file("disk/SPIEL.DTA");
    test::writeWholeFile(real, "alt");
    fs::create_symlink("disk/SPIEL.DTA", dir.file("middle"));
    fs::create_symlink("middle", dir.file("KORVANE2.DTA"));
    EXPECT_EQ(replace(dir.file("KORVANE2.DTA"), "neu"), 0);
    EXPECT_TRUE(fs::is_symlink(dir.file("KORVANE2.DTA")));
    EXPECT_TRUE(fs::is_symlink(dir.file("middle")));
    EXPECT_EQ(test::readWholeFile(real), "neu");
    EXPECT_EQ(dir.listing(), "KORVANE2.DTA disk middle");

    // A link to a file not yet there creates it there.
    fs::remove(real);
    EXPECT_EQ(replace(dir.file("KORVANE2.DTA"), "erster"), 0);
    EXPECT_EQ(test::readWholeFile(real), "erster");

    // A loop of links is no file.
    fs::create_symlink("loop-b", dir.file("loop-a"));
    fs::create_symlink("loop-a", dir.file("loop-b"));
    EXPECT_LT(replace(dir.file("loop-a"), "x"), 0);
}

TEST_F(PosixFilesTest, TheNewFileKeepsTheOldPermissionsAndAProtectedFileIsRefused) {
    const std::string name = dir.file("KORVANE2.DTA");
    test::writeWholeFile(name, "alt");
    chmod(name.c_str(), 0640);
    EXPECT_EQ(replace(name, "neu"), 0);
    EXPECT_EQ(permissions(name), 0640u);

    // Protected also against root, who may write any file.
    chmod(name.c_str(), 0444);
    EXPECT_LT(files.open(name, OpenMode::Replace), 0);
    EXPECT_EQ(test::readWholeFile(name), "neu");
    EXPECT_EQ(permissions(name), 0444u);
    EXPECT_EQ(dir.listing(), "KORVANE2.DTA");
}

// A directory, a pipe or a device under the name is no save file: opening
// it fails at once instead of waiting for a writer or a reader.
TEST_F(PosixFilesTest, OnlyARegularFileIsASaveFile) {
    const std::string name = dir.file("KORVANE2.DTA");
    fs::create_directory(name);
    EXPECT_LT(files.open(name, OpenMode::Replace), 0);
    EXPECT_LT(files.open(name, OpenMode::Read), 0);
    fs::remove(name);
    ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    EXPECT_LT(files.open(name, OpenMode::Read), 0);
    EXPECT_LT(files.open(name, OpenMode::Replace), 0);
    fs::remove(name);
    fs::create_symlink("/dev/null", name);
    EXPECT_LT(files.open(name, OpenMode::Read), 0);
    EXPECT_LT(files.open(name, OpenMode::Replace), 0);
}

// Where no new file may be created but the save may be written, the save
// is written in place; where neither is allowed, nothing is written.
TEST_F(PosixFilesTest, InADirectoryThatTakesNoNewFileTheSaveIsWrittenInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "playing as another user needs root";
    const std::string name = dir.file("KORVANE2.DTA");
    test::writeWholeFile(name, "a much longer earlier save");
    test::writeWholeFile(dir.file("GESCHUETZT.DTA"), "geschuetzt");
    ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(name.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(name.c_str(), 0600), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    const test::ChildOutcome outcome = test::runInChild([&](const auto& report) {
        if (!test::playAsOrdinaryUser()) return test::CHILD_CANNOT_TRY;
        PosixFiles player;
        const int handle = player.open(name, OpenMode::Replace);
        if (handle < 0) return 1;
        if (player.write(handle, "neu", 3) != 3 || player.sync(handle) != 0) return 2;
        if (player.commit(handle) != 0 || player.close(handle) != 0) return 3;
        report(player.open(dir.file("GESCHUETZT.DTA"), OpenMode::Replace) < 0 ? "refused" : "opened");
        return 0;
    });
    chmod(dir.path().c_str(), 0700);
    if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot play as an ordinary user here";
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(test::readWholeFile(name), "neu");
    EXPECT_EQ(permissions(name), 0600u);
    EXPECT_EQ(outcome.output, "refused") << "a file of someone else's in that directory";
    EXPECT_EQ(test::readWholeFile(dir.file("GESCHUETZT.DTA")), "geschuetzt");
}

// A child that holds a lock on the file as a game does while it writes a
// temporary save, until the test lets it go.
class LockHolder {
public:
    explicit LockHolder(const std::string& name) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0) return;
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            close(release_[1]);
            const int fd = open(name.c_str(), O_WRONLY | O_CLOEXEC);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            const char held = fd >= 0 && fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 1 : 0;
            if (write(ready[1], &held, 1) != 1) _exit(1);
            char ignored;
            while (read(release_[0], &ignored, 1) > 0) {
            }
            _exit(0);
        }
        close(ready[1]);
        close(release_[0]);
        char held = 0;
        held_ = child_ > 0 && read(ready[0], &held, 1) == 1 && held == 1;
        close(ready[0]);
    }
    ~LockHolder() {
        close(release_[1]);
        if (child_ > 0) waitpid(child_, nullptr, 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool held() const { return held_; }

private:
    pid_t child_ = -1;
    int release_[2] = {-1, -1};
    bool held_ = false;
};

// What saves that were cut off left behind goes, at the start and before a
// save, and only that: a temporary file that a game still writes (a lock
// is held on it) stays, and so does every other name, and anything under
// such a name that is no plain file; a link is never followed.
TEST_F(PosixFilesTest, OnlyTheLeftoversOfCutOffSavesAreRemoved) {
    const std::set<std::string> foreign{
        "KORVANE2.DTA.neu-4242-1.bak", "KORVANE2.DTA.neu-backup", "KORVANE2.DTA.neu-4242", "KORVANE2.DTA.neu--1",
        "KORVANE2.DTA.neu-12-",        "KORVANE2.DTA.neu-",       "KORVANE2.DTA.neu-x1-1", "KORVANE2.DTA.neu-1-1x",
        "ANDERE.DTA.neu-4242-1",       "xKORVANE2.DTA.neu-4242-1"};
    const std::string writing = "KORVANE2.DTA.neu-4242-2";
    const std::string link = "KORVANE2.DTA.neu-4242-3";
    const std::string directory = "KORVANE2.DTA.neu-4242-4";
    const std::string pipe = "KORVANE2.DTA.neu-4242-5";
    std::set<std::string> kept = foreign;
    kept.insert({"KORVANE2.DTA", "victim", writing, link, directory, pipe});
    for (const bool bySave : {false, true}) {
        SCOPED_TRACE(bySave ? "a save" : "a start");
        test::TempDirectory folder;
        const std::string name = folder.file("KORVANE2.DTA");
        test::writeWholeFile(name, "alt");
        test::writeWholeFile(folder.file("victim"), "precious");
        for (const char* stale : {"KORVANE2.DTA.neu-4242-1", "KORVANE2.DTA.neu-1-99"}) {
            test::writeWholeFile(folder.file(stale), "halb");
        }
        for (const std::string& entry : foreign) test::writeWholeFile(folder.file(entry), "fremd");
        test::writeWholeFile(folder.file(writing), "wird geschrieben");
        fs::create_symlink(folder.file("victim"), folder.file(link));
        fs::create_directory(folder.file(directory));
        ASSERT_EQ(mkfifo(folder.file(pipe).c_str(), 0600), 0);
        LockHolder writer(folder.file(writing));
        ASSERT_TRUE(writer.held());

        if (bySave) {
            EXPECT_EQ(replace(name, "neu"), 0);
        } else {
            files.removeLeftovers(name);
        }
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) names.insert(entry.path().filename().string());
        EXPECT_EQ(names, kept);
        EXPECT_EQ(test::readWholeFile(folder.file("victim")), "precious");
        EXPECT_EQ(test::readWholeFile(folder.file(writing)), "wird geschrieben");
        EXPECT_EQ(test::readWholeFile(name), bySave ? "neu" : "alt");
    }
}

// Two games in one folder, one saving as fast as it can, the other clearing
// leftovers as fast as it can: every save succeeds and nothing is left,
// whether the new file has a name all along (without /proc) or only for the
// moment before its rename.
TEST_F(PosixFilesTest, ASaveAndACleanerAtTheSameTimeLeaveEachOtherAlone) {
    const std::string name = dir.file("KORVANE2.DTA");
    for (const bool namedAllAlong : {true, false}) {
        SCOPED_TRACE(namedAllAlong ? "named all along" : "named before the rename");
        test::writeWholeFile(name, "alt");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            close(ready[0]);
            if (namedAllAlong &&
                (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                 mount("tmpfs", "/proc", "tmpfs", 0, nullptr) != 0)) {
                _exit(test::CHILD_CANNOT_TRY);
            }
            if (write(ready[1], "x", 1) != 1) _exit(1);
            for (int round = 0; round < 500; ++round) {
                if (replace(name, round % 2 == 0 ? "gerade" : "ungerade") != 0) _exit(2);
            }
            _exit(0);
        }
        close(ready[1]);
        char go;
        const bool started = read(ready[0], &go, 1) == 1;
        close(ready[0]);
        int status = 0;
        int sweeps = 0;
        while (started && waitpid(saver, &status, WNOHANG) == 0) {
            files.removeLeftovers(name);
            ++sweeps;
        }
        if (!started) waitpid(saver, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == test::CHILD_CANNOT_TRY) {
            std::printf("cannot hide /proc here: the save with a name all along is left out\n");
            continue;
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a save failed while a cleaner looked (" << sweeps << " sweeps)";
        EXPECT_EQ(test::readWholeFile(name), "ungerade");
        EXPECT_EQ(dir.listing(), "KORVANE2.DTA");
    }
}

TEST_F(PosixFilesTest, RemoveDeletes) {
    const std::string save = dir.file("KORVANE2.DTA");
    test::writeWholeFile(save, "old save");
    EXPECT_EQ(files.remove(save), 0);
    EXPECT_FALSE(fs::exists(save));
    EXPECT_LT(files.remove(save), 0);
}

TEST_F(PosixFilesTest, CallsOnAClosedHandleFail) {
    const int handle = files.open(dir.file("x"), OpenMode::Replace);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(files.close(handle), 0);
    char byte = 0;
    EXPECT_LT(files.write(handle, &byte, 1), 0);
    EXPECT_LT(files.read(handle, &byte, 1), 0);
    EXPECT_LT(files.sync(handle), 0);
    EXPECT_LT(files.commit(handle), 0);
    EXPECT_LT(files.close(handle), 0);
}

}  // namespace
}  // namespace korvane
