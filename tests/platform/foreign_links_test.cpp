// SPDX-License-Identifier: GPL-3.0-or-later
// Links in a folder that several players share: a player's save, printer
// file and converted save follow his own links and those of the folder's
// owner, and refuse every link that another player planted, at every step
// of a chain, without writing a byte through it.
#include <fcntl.h>
#include <signal.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>

#include "admin/save_file.h"
#include "convert/converter.h"
#include "platform/file_printer.h"
#include "platform/posix_files.h"
#include "platform/shared_folder.h"
#include "platform/write_place.h"
#include "support/known_state.h"
#include "support/saved_fields.h"
#include "support/test_game.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::FIRST;
using test::MASTER;
using test::SECOND;
using test::SharedFolder;

const std::string kOpenFailed = "\n KORVANE2.DTA - Fehler beim Öffnen der Datei!\n";
// What the first player keeps private: another player must not reach it.
const std::string kSecret = "ssh-ed25519 AAAA... erster@rechner\n";

bool isLinkTo(const std::string& link, const std::string& target) {
    std::error_code error;
    return fs::is_symlink(link, error) && fs::read_symlink(link, error).string() == target;
}

#define SKIP_WITHOUT_PLAYERS(folder)                                           \
    if (geteuid() != 0) GTEST_SKIP() << "playing as several users needs root"; \
    if (!(folder).ready()) GTEST_SKIP() << "cannot give folders to the players here"

// The first player saves the known state of year 4 in the shared folder;
// the child reports the save's message, empty where it succeeded.
test::ChildOutcome firstPlayerSaves(const SharedFolder& folder) {
    return test::runAsPlayer(FIRST, folder, [](const auto& report) {
        PosixFiles files;
        return report(test::saveKnownState(files, SAVE_FILE_NAME, 4)), 0;
    });
}

// The save of the first player through a link at KORVANE2.DTA, which he,
// the folder's owner or the second player put there, or a chain of them.
TEST(ForeignLinks, TheSaveFollowsOnlyLinksOfThePlayerAndOfTheFoldersOwner) {
    struct Case {
        const char* what;
        uid_t linkOwner;
        bool viaOwnLinkFirst;  // KORVANE2.DTA is the player's own link to the link of the case
        bool followed;
    };
    const Case cases[] = {
        {"the player's own link", FIRST, false, true},
        {"a link of the folder's owner", MASTER, false, true},
        {"a link of another player", SECOND, false, false},
        {"the player's own link to a link of another player", SECOND, true, false},
        {"the player's own link to his own link", FIRST, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedFolder folder;
        SKIP_WITHOUT_PLAYERS(folder);
        // A followed link saves into the player's game; a refused one would
        // have written his private file.
        const std::string target = c.followed ? folder.games("krieg.dta") : folder.personal("authorized_keys");
        const std::string before = c.followed ? test::knownStateBytes(3) : kSecret;
        ASSERT_TRUE(SharedFolder::give(target, before, FIRST, 0600));
        // What the cleaner of a save beside the target would take for a leftover.
        const std::string leftover = target + ".neu-1-1";
        ASSERT_TRUE(SharedFolder::give(leftover, "halb", FIRST, 0600));
        const std::string name = folder.shared(SAVE_FILE_NAME);
        const std::string linkAt = c.viaOwnLinkFirst ? folder.shared("zwischen") : name;
        ASSERT_TRUE(SharedFolder::plantLink(target, linkAt, c.linkOwner));
        if (c.viaOwnLinkFirst) {
            ASSERT_TRUE(SharedFolder::plantLink("zwischen", name, FIRST));
        }

        const test::ChildOutcome outcome = firstPlayerSaves(folder);
        if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot play as a player here";
        ASSERT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.output, c.followed ? "" : kOpenFailed);
        EXPECT_TRUE(test::readWholeFile(target) == (c.followed ? test::knownStateBytes(4) : before))
            << "the file the link points to was " << (c.followed ? "not saved" : "written");
        EXPECT_TRUE(isLinkTo(linkAt, target)) << "the link stays as it was";
        EXPECT_EQ(fs::exists(leftover), !c.followed) << "the cleaner looks only where the save is made";
    }
}

// The player's own link leads into a folder of the shared one
// (KORVANE2.DTA -> spiele/krieg.dta); a link in its folder part is one of
// the chain too: another player's that was put in place of the folder is
// refused, the player's own and the folder owner's are followed.
TEST(ForeignLinks, ALinkInTheFolderPartOfTheTargetFollowsTheRuleToo) {
    struct Case {
        const char* what;
        uid_t folderLinkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another player's link in place of the folder", SECOND, false},
        {"the player's own link as the folder", FIRST, true},
        {"a link of the folder's owner as the folder", MASTER, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedFolder folder;
        SKIP_WITHOUT_PLAYERS(folder);
        const std::string target = folder.personal("krieg.dta");
        ASSERT_TRUE(SharedFolder::give(target, kSecret, FIRST, 0600));
        ASSERT_TRUE(SharedFolder::plantLink(folder.personal(), folder.shared("spiele"), c.folderLinkOwner));
        ASSERT_TRUE(SharedFolder::plantLink("spiele/krieg.dta", folder.shared(SAVE_FILE_NAME), FIRST));

        const test::ChildOutcome outcome = firstPlayerSaves(folder);
        if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot play as a player here";
        ASSERT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.output, c.followed ? "" : kOpenFailed);
        EXPECT_TRUE(test::readWholeFile(target) == (c.followed ? test::knownStateBytes(4) : kSecret))
            << "the file at the end of the chain was " << (c.followed ? "not saved" : "written");
    }
}

// The temporary names of the save: the second player's links and files
// under the names the save would give its new file, and a file of his in
// the game's pattern that nobody writes, stay as they are, and the save is
// made under another name; the player's own leftover goes.
TEST(ForeignLinks, AnotherPlayersFilesAtTheTemporaryNamesAreLeftAlone) {
    SharedFolder folder;
    SKIP_WITHOUT_PLAYERS(folder);
    const std::string victim = folder.personal("geheim");
    ASSERT_TRUE(SharedFolder::give(victim, kSecret, FIRST, 0600));
    const std::string name = folder.shared(SAVE_FILE_NAME);
    ASSERT_TRUE(SharedFolder::give(name, test::knownStateBytes(3), FIRST, 0660));
    ASSERT_TRUE(SharedFolder::give(folder.shared("KORVANE2.DTA.neu-1-1"), "fremd", SECOND, 0644));
    ASSERT_TRUE(SharedFolder::give(folder.shared("KORVANE2.DTA.neu-1-2"), "halb", FIRST, 0600));
    const test::ChildOutcome outcome = test::runInChild([&](const auto& report) {
        // Without /proc the new file has a name all along: the planted
        // names are those this save would try first.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", "/proc", "tmpfs", 0, nullptr) != 0) {
            return test::CHILD_CANNOT_TRY;
        }
        for (int count = 1; count <= 3; ++count) {
            const std::string planted = "KORVANE2.DTA.neu-" + std::to_string(getpid()) + "-" + std::to_string(count);
            if (!SharedFolder::plantLink(victim, folder.shared(planted), SECOND)) return 1;
        }
        if (!test::playAsOrdinaryUser(FIRST, FIRST, {test::GROUP}) || chdir(folder.shared().c_str()) != 0) {
            return test::CHILD_CANNOT_TRY;
        }
        PosixFiles files;
        report(test::saveKnownState(files, SAVE_FILE_NAME, 4));
        return 0;
    });
    if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot hide /proc or play as a player here";
    ASSERT_TRUE(outcome.exited);
    ASSERT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output, "");
    EXPECT_TRUE(test::readWholeFile(name) == test::knownStateBytes(4)) << "not saved";
    EXPECT_TRUE(test::readWholeFile(victim) == kSecret) << "the private file was written";
    EXPECT_EQ(test::readWholeFile(folder.shared("KORVANE2.DTA.neu-1-1")), "fremd");
    EXPECT_FALSE(fs::exists(folder.shared("KORVANE2.DTA.neu-1-2")));
    int planted = 0;
    for (const auto& entry : fs::directory_iterator(folder.shared())) {
        if (fs::is_symlink(entry.symlink_status())) ++planted;
    }
    EXPECT_EQ(planted, 3);
}

// The printer file: a link of another player is a printer that is not
// ready, and what is printed does not reach the file it points to; the
// player's own link to his printer file is followed.
TEST(ForeignLinks, APrinterFileLinkOfAnotherPlayerIsAPrinterThatIsNotReady) {
    for (const uid_t linkOwner : {SECOND, FIRST}) {
        const bool own = linkOwner == FIRST;
        SCOPED_TRACE(own ? "the player's own link" : "a link of another player");
        SharedFolder folder;
        SKIP_WITHOUT_PLAYERS(folder);
        const std::string target = folder.personal(".profile");
        ASSERT_TRUE(SharedFolder::give(target, kSecret, FIRST, 0600));
        ASSERT_TRUE(SharedFolder::plantLink(target, folder.shared("KORVANE.PRN"), linkOwner));
        const test::ChildOutcome outcome = test::runAsPlayer(FIRST, folder, [](const auto& report) {
            FilePrinter printer;
            const bool ready = printer.ready();
            for (const char c : std::string("\n\r rm -rf ~\n\r")) printer.send(static_cast<uint8_t>(c));
            const bool printed = printer.flush();
            report(std::string(ready ? "ready" : "not ready") + (printed ? ", printed" : ", lost"));
            return 0;
        });
        if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot play as a player here";
        ASSERT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.output, own ? "ready, printed" : "not ready, lost");
        EXPECT_EQ(test::readWholeFile(target), own ? kSecret + "\n\r rm -rf ~\n\r" : kSecret);
    }
}

// The file a machine of the other byte order writes.
std::string otherOrder(std::string file) {
    for (size_t at = 0; at + 1 < file.size(); at += 2) {
        if (at == 30) at = 129;
        std::swap(file[at], file[at + 1]);
    }
    return file;
}

// dtaconv of the first player on a KORVANE2.DTA that the second player made
// a link to another save of the first: it loads, converts, and refuses to
// save through the link with the save screen's own message.
TEST(ForeignLinks, TheConverterDoesNotSaveThroughALinkOfAnotherPlayer) {
    SharedFolder folder;
    SKIP_WITHOUT_PLAYERS(folder);
    const std::string other = folder.personal("other.dta");
    const std::string bytes = otherOrder(test::knownStateBytes(5));
    ASSERT_TRUE(SharedFolder::give(other, bytes, FIRST, 0600));
    ASSERT_TRUE(SharedFolder::plantLink(other, folder.shared(SAVE_FILE_NAME), SECOND));
    const test::ChildOutcome outcome = test::runAsPlayer(FIRST, folder, [](const auto& report) {
        test::ScriptedConsole console;
        test::MemoryPrinter printer;
        test::ScriptedRandom random;
        PosixFiles files;
        Game game(console, printer, random, files);
        console.keys({' '}).type("5").keys({KEY_ENTER, ' '});
        const int status = runConverter(game);
        report(console.transcript());
        return status;
    });
    if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot play as a player here";
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("\n Die Daten des Spieles werden gespeichert!\n" + kOpenFailed +
                                  "\n\n\n Bitte eine Taste drücken : \n"),
              std::string::npos)
        << outcome.output;
    EXPECT_TRUE(test::readWholeFile(other) == bytes) << "the other save was written";
}

// A link put in the place of the checked name between the check and the
// open is not followed: the open fails and the file it points to stays.
TEST(ForeignLinks, ALinkSwappedInAfterTheCheckIsNotFollowed) {
    test::TempDirectory dir;
    const std::string victim = dir.file("victim");
    test::writeWholeFile(victim, kSecret);
    const std::string name = dir.file("KORVANE.PRN");
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "a file there when checked" : "nothing there when checked");
        fs::remove(name);
        if (existed) test::writeWholeFile(name, "alt");
        const WritePlace place(name);
        ASSERT_TRUE(place.ok());
        EXPECT_FALSE(place.linked());
        fs::create_symlink(victim, dir.file("swap"));
        fs::rename(dir.file("swap"), name);
        errno = 0;
        EXPECT_LT(place.open(O_WRONLY | O_APPEND | O_CREAT, 0666), 0);
        EXPECT_EQ(errno, ELOOP);
        EXPECT_EQ(test::readWholeFile(victim), kSecret);
    }
}

// The second player puts his link to `target` under `name` again and again,
// as fast as he can, while the first player saves: a fresh link made beside
// it and renamed over whatever the save left there. It runs in a process of
// its own and not in a thread: a player's child forked while another thread
// of the test runs may inherit a lock that thread held and wait for ever.
class LinkPlanter {
public:
    LinkPlanter(const std::string& target, const std::string& beside, const std::string& name)
        : planted_(static_cast<std::atomic<int>*>(::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                                                         MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
        if (planted_ == MAP_FAILED) {
            planted_ = nullptr;
            return;
        }
        new (planted_) std::atomic<int>(0);
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ != 0) return;
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent || !test::playAsOrdinaryUser(SECOND, SECOND, {test::GROUP})) ::_exit(1);
        for (;;) {
            ::unlink(beside.c_str());
            if (::symlink(target.c_str(), beside.c_str()) == 0 && ::rename(beside.c_str(), name.c_str()) == 0) {
                ++*planted_;
            }
        }
    }
    LinkPlanter(const LinkPlanter&) = delete;
    LinkPlanter& operator=(const LinkPlanter&) = delete;
    ~LinkPlanter() { stop(); }

    // Ends the planting and gives the number of links planted.
    int stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (planted_) {
            made_ = planted_->load();
            ::munmap(planted_, sizeof(std::atomic<int>));
            planted_ = nullptr;
        }
        return made_;
    }

private:
    std::atomic<int>* planted_;
    pid_t pid_ = -1;
    int made_ = 0;
};

// The race itself: while the first player saves again and again, the
// second puts his link under the save's name as fast as he can. Whatever
// each save finds, nothing reaches the linked file.
TEST(ForeignLinks, ALinkSwappedInDuringSavesIsNeverWrittenThrough) {
    SharedFolder folder;
    SKIP_WITHOUT_PLAYERS(folder);
    const std::string victim = folder.personal("geheim");
    ASSERT_TRUE(SharedFolder::give(victim, kSecret, FIRST, 0600));
    const std::string name = folder.shared(SAVE_FILE_NAME);
    const std::string spare = folder.shared("tausch");
    ASSERT_TRUE(SharedFolder::give(name, test::knownStateBytes(3), FIRST, 0660));
    LinkPlanter planter(victim, spare, name);
    const test::ChildOutcome outcome = test::runAsPlayer(FIRST, folder, [](const auto& report) {
        int refused = 0;
        for (int round = 0; round < 300; ++round) {
            PosixFiles files;
            if (!test::saveKnownState(files, SAVE_FILE_NAME, 4).empty()) ++refused;
        }
        report(std::to_string(refused));
        return 0;
    });
    const int planted = planter.stop();
    if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot play as a player here";
    ASSERT_TRUE(outcome.exited);
    EXPECT_GT(planted, 0) << "the second player never planted his link";
    EXPECT_TRUE(test::readWholeFile(victim) == kSecret)
        << "the private file was written (" << outcome.output << " saves refused)";
}

}  // namespace
}  // namespace korvane
