// SPDX-License-Identifier: GPL-3.0-or-later
// An output appears under its name only when it is complete, and never over
// the input or a file of the game.
#include "prnconv/output_file.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/shared_folder.h"
#include "platform/temp_directory.h"
#include "prnconv/conversion.h"

namespace korvane::prnconv {
namespace {

// Drives OutputFile through opening, write() and commit() on real files in a temporary directory,
// then checks contents, modes, owners and the full list of names left behind. Leaving a block
// without commit() stands for an abandoned output. The tests in a shared folder run the same steps
// in a child process under a player's user id and judge the text it reports back, together with
// the state of the files afterwards. refusedOutput() and defaultPdfName() are checked on their
// own, by the strings they return for given paths.
class OutputFiles : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void put(const std::string& name, const std::string& text) const { test::writeWholeFile(path(name), text); }
    std::string get(const std::string& name) const { return test::readWholeFile(path(name)); }
    // Hidden files are listed too, only the two directory entries are dropped, so a temporary file
    // left under a dotted name makes the exact comparisons fail. The set also makes the result
    // independent of readdir's order.
    std::set<std::string> names() const {
        std::set<std::string> found;
        DIR* d = opendir(dir_.c_str());
        while (const dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") found.insert(name);
        }
        closedir(d);
        return found;
    }

    test::TempDirectory temp_;
    // Initialised from temp_, so it has to be declared after it: members are built in the order of
    // their declaration.
    std::string dir_ = temp_.path().string();
};

TEST_F(OutputFiles, AppearOnlyWhenCommitted) {
    put("out.pdf", "old");
    {
        // The block ends without commit(), so the checks after it see what the destructor leaves
        // behind.
        OutputFile output(path("out.pdf"));
        ASSERT_TRUE(output.ok()) << output.error();
        EXPECT_TRUE(output.write("half"));
        EXPECT_EQ(names(), std::set<std::string>{"out.pdf"}) << "nothing shows while it is written";
    }
    EXPECT_EQ(get("out.pdf"), "old") << "an output never committed leaves the old file";
    EXPECT_EQ(names(), std::set<std::string>{"out.pdf"});

    // A new file's mode depends on the process's umask. It is fixed here so that 0666 without 022
    // gives the 0644 expected below, and the old mask is put back before any fatal assertion can
    // leave the test.
    const mode_t mask = umask(022);
    {
        OutputFile output(path("new.txt"));
        EXPECT_TRUE(output.write("whole"));
        EXPECT_TRUE(output.commit()) << output.error();
    }
    umask(mask);
    EXPECT_EQ(get("new.txt"), "whole");
    struct stat status {};
    ASSERT_EQ(stat(path("new.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    EXPECT_EQ(names(), (std::set<std::string>{"new.txt", "out.pdf"}));

    // A file kept private stays private when it is written again.
    ASSERT_EQ(chmod(path("out.pdf").c_str(), 0600), 0);
    {
        OutputFile output(path("out.pdf"));
        EXPECT_TRUE(output.write("new"));
        EXPECT_TRUE(output.commit()) << output.error();
    }
    ASSERT_EQ(stat(path("out.pdf").c_str(), &status), 0);
    // An existing file passes its mode on to its replacement: 0600 stays, where a new file got
    // 0644 above.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(get("out.pdf"), "new");
}

TEST_F(OutputFiles, FailWithTheReasonInGerman) {
    OutputFile missing(path("nowhere/out.pdf"));
    // The missing directory is noticed on construction, before anything is written.
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "Datei oder Verzeichnis nicht gefunden");
    mkdir(path("dir.pdf").c_str(), 0755);
    {
        OutputFile directory(path("dir.pdf"));
        EXPECT_FALSE(directory.write("x"));
        EXPECT_FALSE(directory.commit());
        // The reason can still be read after both write() and commit() have failed.
        EXPECT_EQ(directory.error(), "Ist ein Verzeichnis");
    }
    EXPECT_EQ(names(), std::set<std::string>{"dir.pdf"});

    // A device is written as it is.
    OutputFile null("/dev/null");
    // Replacing by renaming would put a regular file where the device was, so the bytes have to go
    // into the device itself.
    EXPECT_TRUE(null.write("x"));
    EXPECT_TRUE(null.commit()) << null.error();
}

// refusedOutput() takes the output first and the input second, and returns the reason for a
// refusal or an empty string when the output is allowed. game.prn plays the input here,
// KORVANE.PRN a file of the game that is not the input.
TEST_F(OutputFiles, NeverReplaceTheInputOrTheGamesFiles) {
    put("KORVANE.PRN", "printout");
    put("game.prn", "printout");
    // Both names now lead to one inode, so comparing paths could not show that same.pdf is the
    // input.
    ASSERT_EQ(link(path("game.prn").c_str(), path("same.pdf").c_str()), 0);
    ASSERT_EQ(symlink(path("game.prn").c_str(), path("link.pdf").c_str()), 0);
    ASSERT_EQ(link(path("KORVANE.PRN").c_str(), path("other.pdf").c_str()), 0);
    EXPECT_NE(refusedOutput(path("same.pdf"), path("game.prn")), "") << "a hard link is the input itself";
    EXPECT_NE(refusedOutput(path("game.prn"), path("game.prn")), "");
    EXPECT_NE(refusedOutput(path("other.pdf"), path("game.prn")), "") << "the game's printer file under another name";
    // No such file exists, so the name alone has to decide, and it does so in small letters too.
    EXPECT_NE(refusedOutput(path("korvane2.dta"), path("game.prn")), "");
    EXPECT_NE(refusedOutput("KORVANE.PRN", "-"), "");
    // A symbolic link is followed: what it points to is judged, the link's own name too.
    EXPECT_NE(refusedOutput(path("link.pdf"), path("game.prn")), "") << "a link to the input";
    // The link's text is relative and is resolved from the link's own directory, not the working
    // directory. The way to the input is chain.pdf, same.pdf, then the inode shared with game.prn.
    ASSERT_EQ(symlink("same.pdf", path("chain.pdf").c_str()), 0);
    EXPECT_NE(refusedOutput(path("chain.pdf"), path("game.prn")), "") << "a link to a hard link of the input";
    ASSERT_EQ(symlink("other.pdf", path("printout.pdf").c_str()), 0);
    EXPECT_NE(refusedOutput(path("printout.pdf"), path("game.prn")), "") << "a link to KORVANE.PRN's hard link";
    // The link dangles, so there is no inode to compare; the refusal has to come from the name the
    // link holds.
    ASSERT_EQ(symlink("korvane2.dta", path("save.pdf").c_str()), 0);
    EXPECT_NE(refusedOutput(path("save.pdf"), path("game.prn")), "") << "a link to a save not there yet";
    EXPECT_EQ(refusedOutput(path("new.pdf"), path("game.prn")), "");
    // Equal names are no refusal here, since "-" names no file that could be overwritten.
    EXPECT_EQ(refusedOutput("-", "-"), "");
}

TEST_F(OutputFiles, FollowSymbolicLinksAndReplaceWhatTheyPointTo) {
    mkdir(path("sub").c_str(), 0755);
    put("sub/old.pdf", "old");
    struct Case {
        const char* what;
        const char* link;      // the name written to
        const char* pointsTo;  // what the link says
        const char* written;   // the file that must hold the output, or nullptr for a failure
        const char* error;
    } cases[] = {
        {"a link into another directory", "a.pdf", "sub/old.pdf", "sub/old.pdf", ""},
        {"a link to a link", "b.pdf", "a.pdf", "sub/old.pdf", ""},
        {"a dangling link whose directory exists", "c.pdf", "sub/new.pdf", "sub/new.pdf", ""},
        {"a dangling link into no directory", "d.pdf", "nowhere/new.pdf", nullptr,
         "Datei oder Verzeichnis nicht gefunden"},
        {"a loop of links", "e.pdf", "e.pdf", nullptr, "Zu viele symbolische Verknüpfungen"},
    };
    // The order of the cases matters: b.pdf points to the a.pdf made one turn earlier, and both
    // end in sub/old.pdf.
    for (const Case& c : cases) {
        ASSERT_EQ(symlink(c.pointsTo, path(c.link).c_str()), 0) << c.what;
        {
            OutputFile output(path(c.link));
            EXPECT_EQ(output.ok(), c.written != nullptr) << c.what;
            EXPECT_EQ(output.error(), c.error) << c.what;
            // The result is not checked because two of the cases fail here; commit() below has to
            // report that failure.
            output.write(std::string("new ") + c.link);
            EXPECT_EQ(output.commit(), c.written != nullptr) << c.what;
        }
        struct stat status {};
        // lstat() looks at the link itself. stat() would follow it, and would fail for the
        // dangling d.pdf and the loop e.pdf.
        ASSERT_EQ(lstat(path(c.link).c_str(), &status), 0) << c.what;
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << c.what << ": the link stays";
        if (c.written != nullptr) {
            // The text carries the link's name, so sub/old.pdf must hold "new a.pdf" after the
            // first case and "new b.pdf" after the second; an output left over from the turn
            // before would not pass.
            EXPECT_EQ(get(c.written), std::string("new ") + c.link) << c.what;
        }
    }
    // No "nowhere" appears: a missing directory is not created for the output.
    EXPECT_EQ(names(), (std::set<std::string>{"a.pdf", "b.pdf", "c.pdf", "d.pdf", "e.pdf", "sub"}));
    const std::set<std::string> inSub = [&] {
        std::set<std::string> found;
        DIR* d = opendir(path("sub").c_str());
        while (const dirent* entry = readdir(d)) found.insert(entry->d_name);
        closedir(d);
        return found;
    }();
    EXPECT_EQ(inSub, (std::set<std::string>{".", "..", "new.pdf", "old.pdf"})) << "no temporary file left";
}

// In a folder the players share, an output follows the user's own link and
// one of the folder's owner, and refuses another user's link with a reason
// of its own; the file that link points to stays as it was.
TEST(SharedOutputFolder, ALinkOfAnotherUserIsRefusedWithItsReason) {
    if (geteuid() != 0) GTEST_SKIP() << "playing as several users needs root";
    struct Case {
        const char* what;
        uid_t linkOwner;
        bool followed;
    };
    // Only the link's owner differs between the cases. The target belongs to the writing player
    // each time, so its own rights cannot be the cause of a refusal.
    const Case cases[] = {
        {"the user's own link", test::FIRST, true},
        {"a link of the folder's owner", test::MASTER, true},
        {"a link of another user", test::SECOND, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, as the link has the same name in all of them.
        test::SharedFolder folder;
        if (!folder.ready()) GTEST_SKIP() << "cannot give folders to the players here";
        const std::string target = folder.personal("Jahr-12.pdf");
        ASSERT_TRUE(test::SharedFolder::give(target, "alt", test::FIRST, 0600));
        ASSERT_TRUE(test::SharedFolder::plantLink(target, folder.shared("out.pdf"), c.linkOwner));
        // The child hands its result back as text, and the assertions stay in the parent.
        const test::ChildOutcome outcome = test::runAsPlayer(test::FIRST, folder, [](const auto& report) {
            OutputFile output("out.pdf");
            const bool written = output.write("neu") && output.commit();
            report(written ? "written" : output.error());
            return 0;
        });
        if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot play as a user here";
        ASSERT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.output, c.followed ? "written" : "Die symbolische Verknüpfung gehört einem anderen Benutzer");
        EXPECT_EQ(test::readWholeFile(target), c.followed ? "neu" : "alt");
    }
}

// A pipe another user put under the output's name would keep the output
// waiting for his reader: it is refused at once.
TEST(SharedOutputFolder, APipeOfAnotherUserIsRefusedAtOnce) {
    if (geteuid() != 0) GTEST_SKIP() << "playing as several users needs root";
    test::SharedFolder folder;
    if (!folder.ready()) GTEST_SKIP() << "cannot give folders to the players here";
    const std::string pipe = folder.shared("out.pdf");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    ASSERT_EQ(lchown(pipe.c_str(), test::SECOND, test::GROUP), 0);
    const test::ChildOutcome outcome = test::runAsPlayer(test::FIRST, folder, [](const auto& report) {
        // Opening a pipe for writing blocks until someone reads it. SIGALRM then kills the child,
        // which shows below as a child that did not exit by itself.
        alarm(10);  // a wait for the reader ends the child
        OutputFile output("out.pdf");
        report(output.write("geheim") && output.commit() ? "written" : output.error());
        return 0;
    });
    if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot play as a user here";
    ASSERT_TRUE(outcome.exited) << "the output waited for the pipe's reader";
    EXPECT_EQ(outcome.output, "Die Pipe gehört einem anderen Benutzer");
}

// An output that another user of the group made and the user may write is
// written again as the save is: it stays the other user's, with its rights.
TEST(SharedOutputFolder, AnOutputOfAnotherUserStaysHis) {
    if (geteuid() != 0) GTEST_SKIP() << "playing as several users needs root";
    test::SharedFolder folder;
    if (!folder.ready()) GTEST_SKIP() << "cannot give folders to the players here";
    const std::string output = folder.shared("Jahr-12.txt");
    ASSERT_TRUE(test::SharedFolder::give(output, "alt", test::SECOND, 0664));
    // The group is what lets the writing player in: the file is another user's, and 0664 gives
    // write access to its group.
    ASSERT_EQ(chown(output.c_str(), test::SECOND, test::GROUP), 0);
    const test::ChildOutcome outcome = test::runAsPlayer(test::FIRST, folder, [](const auto& report) {
        OutputFile file("Jahr-12.txt");
        report(file.write("neu") && file.commit() ? "written" : file.error());
        return 0;
    });
    if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot play as a user here";
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.output, "written");
    EXPECT_EQ(test::readWholeFile(output), "neu");
    struct stat status {};
    ASSERT_EQ(stat(output.c_str(), &status), 0);
    // An ordinary user cannot give files away, so a new file renamed into place would belong to
    // the writer. The owner stays only if the existing file is written into.
    EXPECT_EQ(status.st_uid, test::SECOND);
    EXPECT_EQ(status.st_gid, test::GROUP);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
}

// A file the user may not write is refused, as writing into it would be;
// root may write any file. As root the refusal is tried as the user nobody.
TEST_F(OutputFiles, RefuseAFileTheUserMayNotWrite) {
    put("mine.pdf", "kept");
    ASSERT_EQ(chmod(path("mine.pdf").c_str(), 0444), 0);
    const bool root = geteuid() == 0;
    if (root) {
        constexpr uid_t NOBODY = 65534;
        // The directory goes to nobody as well. He could then replace the file by renaming, so the
        // refusal has to come from the file's own mode 0444.
        ASSERT_EQ(chown(dir_.c_str(), NOBODY, NOBODY), 0);
        ASSERT_EQ(chown(path("mine.pdf").c_str(), NOBODY, NOBODY), 0);
        // Giving up root cannot be undone, so it happens in a child and the parent keeps its
        // rights for the checks that follow.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group has to change first; after setuid() the process no longer has the right to
            // do it.
            if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0) _exit(3);
            OutputFile output(path("mine.pdf"));
            const bool refused = !output.ok() && output.error() == "Keine Berechtigung";
            // _exit() skips the destructors, so the child does not remove the temporary directory
            // the parent still needs. Status 0 means that opening, write() and commit() all
            // failed, with the expected reason.
            _exit(refused && !output.write("new") && !output.commit() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "nobody replaced a file he may not write (3: no setuid)";
        EXPECT_EQ(get("mine.pdf"), "kept");
        EXPECT_EQ(names(), std::set<std::string>{"mine.pdf"});
        // Root himself may write it.
        OutputFile output(path("mine.pdf"));
        // Mode 0444 does not bind root, so the same file that was just refused is now written.
        EXPECT_TRUE(output.write("root's"));
        EXPECT_TRUE(output.commit()) << output.error();
        EXPECT_EQ(get("mine.pdf"), "root's");
    } else {
        OutputFile output(path("mine.pdf"));
        EXPECT_FALSE(output.ok());
        EXPECT_EQ(output.error(), "Keine Berechtigung");
        EXPECT_FALSE(output.commit());
        EXPECT_EQ(get("mine.pdf"), "kept");
        EXPECT_EQ(names(), std::set<std::string>{"mine.pdf"});
    }
}

// The ending .prn is replaced in either case, and only the last one: x.tar.prn becomes x.tar.pdf.
// Otherwise .pdf is appended, as for a.b/KORVANE, whose dot belongs to the directory, and for
// .PRN, which would have no name left.
TEST(OutputNames, ThePdfTakesThePrinterFilesName) {
    const std::pair<const char*, const char*> cases[] = {
        {"KORVANE.PRN", "KORVANE.pdf"}, {"spiel/jahr12.prn", "spiel/jahr12.pdf"}, {"a.b/KORVANE", "a.b/KORVANE.pdf"},
        {".PRN", ".PRN.pdf"},           {"/tmp/x.tar.prn", "/tmp/x.tar.pdf"},
    };
    for (const auto& [input, pdf] : cases) EXPECT_EQ(defaultPdfName(input), pdf) << input;
}

}  // namespace
}  // namespace korvane::prnconv
