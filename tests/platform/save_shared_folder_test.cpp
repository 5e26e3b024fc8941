// SPDX-License-Identifier: GPL-3.0-or-later
// The save in a folder that several players share: whoever saves, the save
// keeps its owner, its group, its access control list and its user
// attributes, and a second name of the file keeps the old game wherever
// the save could be made beside the old file. Each save runs through the
// real file layer in a child process, as the player who saves.
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "admin/save_file.h"
#include "platform/child_process.h"
#include "platform/posix_files.h"
#include "platform/temp_directory.h"
#include "support/known_state.h"
#include "support/saved_fields.h"
#include "support/test_game.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The players of the shared folder: the owner of the save, a second player
// in the owner's group, and the group they share.
constexpr uid_t OWNER = 4711;
constexpr uid_t SECOND = 4712;
constexpr gid_t GROUP = 4700;
constexpr gid_t SECOND_OWN_GROUP = 4712;

// Which year of the known state the file holds: 3 or 4, and 0 for anything else.
int savedYear(const std::string& name) {
    const std::string bytes = test::readWholeFile(name);
    for (int16_t year : {3, 4}) {
        if (bytes == test::knownStateBytes(year)) return year;
    }
    return 0;
}

struct Player {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

// Saves year 4 in the directory as the player, in a child.
test::ChildOutcome saveAs(
    const Player& player, const test::TempDirectory& dir, const std::function<bool()>& prepare = [] { return true; }) {
    return test::runInChild([&](const auto& report) {
        if (player.uid != 0 && !test::playAsOrdinaryUser(player.uid, player.gid, player.groups)) {
            return test::CHILD_CANNOT_TRY;
        }
        if (!prepare() || chdir(dir.path().c_str()) != 0) return test::CHILD_CANNOT_TRY;
        PosixFiles files;
        report(test::saveKnownState(files, SAVE_FILE_NAME, 4));
        return 0;
    });
}

struct stat statusOf(const std::string& name) {
    struct stat info {};
    stat(name.c_str(), &info);
    return info;
}

// What a command printed, and whether it succeeded.
bool commandOutput(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return false;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    return pclose(pipe) == 0;
}

// The access control list as getfacl shows it, without the file's name.
std::string accessList(const std::string& name) {
    std::string list;
    return commandOutput("getfacl --omit-header '" + name + "'", list) ? list : "(getfacl failed)";
}

std::string userAttribute(const std::string& name) {
    char value[64];
    const ssize_t size = getxattr(name.c_str(), "user.korvane.spielleiter", value, sizeof value);
    return size < 0 ? "(none)" : std::string(value, static_cast<size_t>(size));
}

// A folder of the group, open to each of its players, with the owner's save
// of year 3 in it and a second name of that save.
void shareFolderWithSave(const test::TempDirectory& dir, mode_t saveMode) {
    const std::string name = dir.file(SAVE_FILE_NAME);
    test::writeWholeFile(name, test::knownStateBytes(3));
    ASSERT_EQ(link(name.c_str(), dir.file("ZWEITER.DTA").c_str()), 0);
    ASSERT_EQ(chown(name.c_str(), OWNER, GROUP), 0);
    ASSERT_EQ(chmod(name.c_str(), saveMode), 0);
    ASSERT_EQ(chown(dir.path().c_str(), OWNER, GROUP), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 02775), 0);
}

// The owner, a second player of the group and root save in turn. Beside
// the old file only a save that can give the new file to the owner and
// group (the owner's, root's); the second player's save goes into the old
// file itself, which all its names then show.
TEST(SaveSharedFolder, TheSaveKeepsItsOwnerWhoeverSaves) {
    if (geteuid() != 0) GTEST_SKIP() << "playing as several users needs root";
    struct Case {
        const char* who;
        Player player;
        bool secondNameKeepsTheOldGame;
    };
    const Case cases[] = {
        {"the owner", {OWNER, GROUP, {}}, true},
        {"a second player of the group", {SECOND, SECOND_OWN_GROUP, {GROUP}}, false},
        {"root", {0, 0, {}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        test::TempDirectory dir;
        shareFolderWithSave(dir, 0660);
        const test::ChildOutcome outcome = saveAs(c.player, dir);
        if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot play as that user in " << dir.path();
        ASSERT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.output, "") << "the save reported a problem";
        const std::string name = dir.file(SAVE_FILE_NAME);
        EXPECT_EQ(savedYear(name), 4);
        const struct stat saved = statusOf(name);
        EXPECT_EQ(saved.st_uid, OWNER);
        EXPECT_EQ(saved.st_gid, GROUP);
        EXPECT_EQ(saved.st_mode & 07777, 0660u);
        EXPECT_EQ(savedYear(dir.file("ZWEITER.DTA")), c.secondNameKeepsTheOldGame ? 3 : 4);
        EXPECT_EQ(dir.listing(), "KORVANE2.DTA ZWEITER.DTA");
    }
}

bool canUseAccessLists(const test::TempDirectory& dir) {
    const std::string probe = dir.file("probe");
    test::writeWholeFile(probe, "");
    std::string ignored;
    const bool acl = commandOutput("setfacl -m u:nobody:rw- '" + probe + "'", ignored);
    const bool attributes = setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    fs::remove(probe);
    return acl && attributes;
}

// The save of year 3 with an access list that lets a user write it but not
// the group (whose bits copying the mode would set to the list's mask), and
// an attribute of the user's.
void giveAccessListAndAttribute(const std::string& name) {
    std::string ignored;
    ASSERT_TRUE(commandOutput("setfacl -m u:nobody:rw-,g::r-- '" + name + "'", ignored));
    ASSERT_EQ(setxattr(name.c_str(), "user.korvane.spielleiter", "Anna", 4, 0), 0);
}

// The new file carries the old one's access list and attribute over, also
// when its folder would hand it a list of its own, and a file without a
// list stays without one; the save is made beside the old file, so a cut
// off save could not have damaged it.
TEST(SaveSharedFolder, TheAccessListAndTheUserAttributesStay) {
    if (geteuid() != 0) GTEST_SKIP() << "playing as several users needs root";
    struct Case {
        const char* what;
        Player saver;
        bool withList;
        bool folderHandsOutAList;
    };
    const Case cases[] = {
        {"a list, saved by its owner", {OWNER, GROUP, {}}, true, false},
        {"a list, saved by root", {0, 0, {}}, true, false},
        {"a list, in a folder with a list of its own", {OWNER, GROUP, {}}, true, true},
        {"no list, in a folder with a list of its own", {OWNER, GROUP, {}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDirectory dir;
        if (!canUseAccessLists(dir)) GTEST_SKIP() << "no access lists or user attributes on " << dir.path();
        shareFolderWithSave(dir, 0640);
        const std::string name = dir.file(SAVE_FILE_NAME);
        if (c.withList) giveAccessListAndAttribute(name);
        std::string ignored;
        if (c.folderHandsOutAList) {
            ASSERT_TRUE(commandOutput("setfacl -d -m u:nobody:rwx,g::rwx '" + dir.path().string() + "'", ignored));
        }
        const std::string list = accessList(name);
        const mode_t mode = statusOf(name).st_mode & 07777;
        const ino_t before = statusOf(name).st_ino;
        const test::ChildOutcome outcome = saveAs(c.saver, dir);
        if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot play as that user in " << dir.path();
        ASSERT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.output, "") << "the save reported a problem";
        EXPECT_EQ(savedYear(name), 4);
        EXPECT_EQ(accessList(name), list);
        EXPECT_EQ(userAttribute(name), c.withList ? "Anna" : "(none)");
        EXPECT_EQ(statusOf(name).st_mode & 07777, mode);
        EXPECT_NE(statusOf(name).st_ino, before) << "the save was written in place";
        EXPECT_EQ(savedYear(dir.file("ZWEITER.DTA")), 3);
    }
}

// In a child: from now on every attempt to set an extended attribute on an
// open file fails, as on a file system that takes none.
bool refuseNewAttributes() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fsetxattr, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOTSUP & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Where the new file cannot take the list over, the save goes into the old
// file, which keeps it.
TEST(SaveSharedFolder, AnAccessListThatCannotBeCarriedOverIsSavedInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "playing as several users needs root";
    test::TempDirectory dir;
    if (!canUseAccessLists(dir)) GTEST_SKIP() << "no access lists or user attributes on " << dir.path();
    shareFolderWithSave(dir, 0640);
    const std::string name = dir.file(SAVE_FILE_NAME);
    giveAccessListAndAttribute(name);
    const std::string list = accessList(name);
    const test::ChildOutcome outcome = saveAs({OWNER, GROUP, {}}, dir, refuseNewAttributes);
    if (outcome.status == test::CHILD_CANNOT_TRY)
        GTEST_SKIP() << "cannot play as the owner or refuse attributes to a child here";
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.output, "") << "the save reported a problem";
    EXPECT_EQ(savedYear(name), 4);
    EXPECT_EQ(accessList(name), list);
    EXPECT_EQ(userAttribute(name), "Anna");
    EXPECT_EQ(statusOf(name).st_uid, OWNER);
    EXPECT_EQ(dir.listing(), "KORVANE2.DTA ZWEITER.DTA");
}

}  // namespace
}  // namespace korvane
