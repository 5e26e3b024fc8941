// SPDX-License-Identifier: GPL-3.0-or-later
// The printer file prnconv reads, in a folder the players share.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/shared_folder.h"
#include "prnconv/conversion.h"

namespace korvane::prnconv {
namespace {

// A pipe that another user put under the printer file's name would keep
// prnconv waiting for his writer: it is refused at once. The user's own
// pipe, and one of the folder's owner, are read as the user asked.
TEST(SharedPrinterFile, APipeOfAnotherUserIsRefusedAtOnce) {
    if (geteuid() != 0) GTEST_SKIP() << "playing as several users needs root";
    struct Case {
        const char* what;
        uid_t pipeOwner;
        const char* outcome;
    };
    const Case cases[] = {
        {"a pipe of another user", test::SECOND, "Die Pipe gehört einem anderen Benutzer"},
        {"the user's own pipe", test::FIRST, "read"},
        {"a pipe of the folder's owner", test::MASTER, "read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SharedFolder folder;
        if (!folder.ready()) GTEST_SKIP() << "cannot give folders to the players here";
        const std::string pipe = folder.shared("KORVANE.PRN");
        ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
        ASSERT_EQ(chmod(pipe.c_str(), 0666), 0);
        ASSERT_EQ(lchown(pipe.c_str(), c.pipeOwner, test::GROUP), 0);
        const test::ChildOutcome outcome = test::runAsPlayer(test::FIRST, folder, [](const auto& report) {
            // A pipe that is read gets its writer here; a read that waits
            // for another writer ends the child.
            if (fork() == 0) {
                alarm(2);
                const int fd = open("KORVANE.PRN", O_WRONLY);
                if (fd >= 0) (void)!write(fd, " Jahr", 5);
                _exit(0);
            }
            alarm(10);
            std::string bytes;
            std::string reason;
            const bool read = readPrinterFile("KORVANE.PRN", bytes, reason);
            // A reader for a moment, so that a writer the refusal left
            // waiting ends too.
            const int release = open("KORVANE.PRN", O_RDONLY | O_NONBLOCK);
            if (release >= 0) close(release);
            report(read ? (bytes == " Jahr" ? "read" : bytes) : reason);
            return 0;
        });
        if (outcome.status == test::CHILD_CANNOT_TRY) GTEST_SKIP() << "cannot play as a user here";
        ASSERT_TRUE(outcome.exited) << "the read waited for the pipe's writer";
        EXPECT_EQ(outcome.output, c.outcome);
    }
}

}  // namespace
}  // namespace korvane::prnconv
