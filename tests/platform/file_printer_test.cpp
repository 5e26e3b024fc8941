// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_printer.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/child_process.h"
#include "platform/temp_directory.h"
#include "platform/terminal_signals.h"

namespace korvane {
namespace {

// Runs each test in a fresh working directory, where the printer file goes.
class FilePrinterTest : public ::testing::Test {
protected:
    FilePrinterTest() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(dir.path()); }
    ~FilePrinterTest() override { std::filesystem::current_path(previous_); }

    static void sendAll(Printer& printer, const std::string& bytes) {
        for (char c : bytes) printer.send(static_cast<uint8_t>(c));
    }

    test::TempDirectory dir;

private:
    std::filesystem::path previous_;
};

TEST_F(FilePrinterTest, ARunThatPrintsNothingLeavesNoFile) {
    {
        FilePrinter printer;
        EXPECT_TRUE(printer.ready());
        printer.flush();
    }
    EXPECT_FALSE(std::filesystem::exists("KORVANE.PRN"));
}

TEST_F(FilePrinterTest, BytesAreAppendedUntouched) {
    test::writeWholeFile("KORVANE.PRN", "earlier run\n\r");
    // Line ends, a form feed, a zero byte, code-page letters: all go out as they are.
    std::string bytes = " Jahr 3\n\r\f";
    bytes += '\0';
    for (int i = 128; i < 256; ++i) bytes += static_cast<char>(i);
    FilePrinter printer;
    ASSERT_TRUE(printer.ready());
    sendAll(printer, bytes);
    printer.flush();
    // The bytes are in the file at the end of the report, not only when the program ends.
    EXPECT_EQ(test::readWholeFile("KORVANE.PRN"), "earlier run\n\r" + bytes);
}

TEST_F(FilePrinterTest, BytesStillBufferedReachTheFileAtTheEnd) {
    std::string many(10000, 'x');
    many += "Ende";
    {
        FilePrinter printer;
        sendAll(printer, many);
    }
    EXPECT_EQ(test::readWholeFile("KORVANE.PRN"), many);
}

TEST_F(FilePrinterTest, APrinterThatCannotTakeBytesIsNotReadyAndDropsThem) {
    struct Case {
        const char* name;
        void (*setUp)();
    };
    const Case cases[] = {
        {"a directory in the way", [] { std::filesystem::create_directory("KORVANE.PRN"); }},
        {"a link to a device that is not there",
         [] { std::filesystem::create_symlink("/nonexistent/lp0", "KORVANE.PRN"); }},
        {"a pipe nobody reads", [] { ASSERT_EQ(mkfifo("KORVANE.PRN", 0600), 0); }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all("KORVANE.PRN");
        c.setUp();
        const auto type = std::filesystem::symlink_status("KORVANE.PRN").type();
        FilePrinter printer;
        EXPECT_FALSE(printer.ready()) << c.name;
        // Sending neither crashes nor waits, and changes nothing there.
        sendAll(printer, "Jahr 1\n\r");
        printer.flush();
        EXPECT_EQ(std::filesystem::symlink_status("KORVANE.PRN").type(), type) << c.name;
    }
}

// In play by mail the players take each year's printout away: the next one
// goes to a new KORVANE.PRN, whether the last was moved or deleted.
TEST_F(FilePrinterTest, EachPrintoutGoesToTheFileTheNameStandsForThen) {
    FilePrinter printer;
    sendAll(printer, "Jahr 1");
    printer.flush();
    std::filesystem::rename("KORVANE.PRN", "jahr1.prn");
    sendAll(printer, "Jahr 2");
    printer.flush();
    std::filesystem::remove("KORVANE.PRN");
    sendAll(printer, "Jahr 3");
    printer.flush();
    sendAll(printer, ", Seite 2");
    printer.flush();
    EXPECT_EQ(test::readWholeFile("jahr1.prn"), "Jahr 1");
    EXPECT_EQ(test::readWholeFile("KORVANE.PRN"), "Jahr 3, Seite 2");
}

// A pipe that stays is kept open between printouts: its reader sees one
// stream, not an end after each printout.
TEST_F(FilePrinterTest, APipeThatStaysIsKeptOpenBetweenPrintouts) {
    ASSERT_EQ(mkfifo("KORVANE.PRN", 0600), 0);
    const int reader = open("KORVANE.PRN", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FilePrinter printer;
    sendAll(printer, "Jahr 1");
    printer.flush();
    sendAll(printer, "Jahr 2");
    printer.flush();
    char got[64] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 12);
    EXPECT_EQ(std::string(got), "Jahr 1Jahr 2");
    // Nothing more to read, and no end of the stream: the printer holds it open.
    EXPECT_EQ(read(reader, got, sizeof got), -1);
    EXPECT_EQ(errno, EAGAIN);
    close(reader);
}

// The folder the game was started in, deleted while it runs: the printout
// could not be made, so the printer is off line.
TEST_F(FilePrinterTest, APrinterInADeletedFolderIsNotReady) {
    std::filesystem::create_directory("gone");
    const std::string gone = std::filesystem::absolute("gone");
    const test::ChildOutcome outcome = test::runInChild([&gone](const auto&) {
        if (chdir(gone.c_str()) != 0) return 2;
        FilePrinter printer;
        if (!printer.ready()) return 3;
        if (rmdir(gone.c_str()) != 0) return 2;
        return printer.ready() ? 1 : 0;
    });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0);
}

// A player links the name to the printer's device; a pipe with a reader stands in for it.
TEST_F(FilePrinterTest, ALinkedDeviceGetsTheBytes) {
    ASSERT_EQ(mkfifo("printer", 0600), 0);
    std::filesystem::create_symlink("printer", "KORVANE.PRN");
    const int reader = open("printer", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FilePrinter printer;
    EXPECT_TRUE(printer.ready());
    sendAll(printer, " Karte Nr.1\n\r\f");
    printer.flush();
    char got[64] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 14);
    EXPECT_EQ(std::string(got), " Karte Nr.1\n\r\f");
    close(reader);
}

// A printer pipe whose reader goes away after a while: the rest of the
// printout is lost, and the program lives on.
TEST_F(FilePrinterTest, APrinterWhoseReaderLeavesLosesThePrintoutOnly) {
    ASSERT_EQ(mkfifo("KORVANE.PRN", 0600), 0);
    const test::ChildOutcome outcome = test::runInChild([](const auto& report) {
        alarm(20);  // a printer that hangs the game fails the test
        TerminalSignalHandlers signals;
        const int reader = open("KORVANE.PRN", O_RDONLY | O_NONBLOCK);
        FilePrinter printer;
        sendAll(printer, std::string(1000, 'a'));
        printer.flush();
        char got[2000];
        report(std::to_string(read(reader, got, sizeof got)));
        close(reader);
        sendAll(printer, std::string(50000, 'b'));
        printer.flush();
        report(printer.ready() ? " ready" : " off line");
        return 0;
    });
    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.output, "1000 off line");
}

// So is a printer that stops taking bytes (a pipe whose reader stops
// reading, a busy device): it is waited for a while, then its printout is
// dropped without waiting again.
TEST_F(FilePrinterTest, APrinterThatStopsTakingBytesIsGivenUpOn) {
    ASSERT_EQ(mkfifo("KORVANE.PRN", 0600), 0);
    const test::ChildOutcome outcome = test::runInChild([](const auto& report) {
        alarm(20);
        const int reader = open("KORVANE.PRN", O_RDONLY | O_NONBLOCK);
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        {
            FilePrinter printer("KORVANE.PRN", 300);
            for (int page = 0; page < 20; ++page) {
                sendAll(printer, std::string(20000, 'x'));
                printer.flush();
            }
        }
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        report(took >= 300 && took < 2000 ? "gave up in time" : "took " + std::to_string(took) + " ms");
        close(reader);
        return 0;
    });
    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.output, "gave up in time");
}

// Ctrl-C while the game waits for a blocked printer ends the wait at once:
// the key wait after it then ends the program.
TEST_F(FilePrinterTest, CtrlCEndsTheWaitForABlockedPrinter) {
    ASSERT_EQ(mkfifo("KORVANE.PRN", 0600), 0);
    const test::ChildOutcome outcome = test::runInChild([](const auto& report) {
        alarm(20);
        TerminalSignalHandlers signals;
        const int reader = open("KORVANE.PRN", O_RDONLY | O_NONBLOCK);
        using Clock = std::chrono::steady_clock;
        FilePrinter printer("KORVANE.PRN", 60'000);
        std::thread player([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(getpid(), SIGINT);
        });
        const auto start = Clock::now();
        sendAll(printer, std::string(100'000, 'x'));  // more than the pipe holds
        printer.flush();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        player.join();
        report(took < 1000 && pendingEndSignal() == SIGINT ? "ended" : "took " + std::to_string(took) + " ms");
        close(reader);
        return 0;
    });
    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.output, "ended");
}

// The game hears of a stuck printer as soon as a short wait has passed in
// vain, and of every printout lost; given up on, the printer is off line
// until it takes bytes again.
TEST_F(FilePrinterTest, AStuckPrinterIsToldAtOnceAndOffLineUntilItTakesBytes) {
    ASSERT_EQ(mkfifo("KORVANE.PRN", 0600), 0);
    const test::ChildOutcome outcome = test::runInChild([](const auto& report) {
        alarm(20);
        using Clock = std::chrono::steady_clock;
        struct Watcher : PrinterWatcher {
            void printerStalled() override { told.push_back(Clock::now()); }
            std::vector<Clock::time_point> told;
        } watcher;
        const int reader = open("KORVANE.PRN", O_RDONLY | O_NONBLOCK);
        FilePrinter printer("KORVANE.PRN", 1000);
        printer.watchWith(&watcher);
        const auto start = Clock::now();
        sendAll(printer, std::string(100'000, 'x'));  // more than the pipe holds
        const bool first = printer.flush();
        const auto toldAfter =
            watcher.told.empty() ? -1 : std::chrono::duration_cast<std::chrono::milliseconds>(watcher.told[0] - start).count();
        report(first ? "printed" : "lost");
        report(toldAfter >= 0 && toldAfter < 500 ? ", told at once" : ", told after " + std::to_string(toldAfter) + " ms");
        sendAll(printer, "Karte 2");
        report(printer.flush() ? ", printed" : ", lost");
        report(watcher.told.size() == 1 ? "" : ", told again");
        report(printer.ready() ? ", ready" : ", off line");
        char drained[4096];
        while (read(reader, drained, sizeof drained) > 0) {
        }
        report(printer.ready() ? ", ready" : ", off line");
        sendAll(printer, "Karte 3");
        report(printer.flush() ? ", printed" : ", lost");
        close(reader);
        return 0;
    });
    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.output, "lost, told at once, lost, off line, ready, printed");
}

// A printout the printer refuses is lost and said so; in a printer file on a
// disk the part already written is taken out again, so that no map is left
// half printed, and the next printout that fits is printed whole.
TEST_F(FilePrinterTest, ARefusedPrintoutIsLostWholeAndSaid) {
    const std::string map(2521, 'm');
    const test::ChildOutcome outcome = test::runInChild([&map](const auto& report) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4000, 4000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return test::CHILD_CANNOT_TRY;
        FilePrinter printer;
        for (const std::string& printout : {map, map, std::string(1000, 'z')}) {
            sendAll(printer, printout);
            report(printer.flush() ? "printed " : "lost ");
            report(std::to_string(std::filesystem::file_size("KORVANE.PRN")) + "; ");
        }
        return 0;
    });
    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.output, "printed 2521; lost 2521; printed 3521; ");

    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    std::filesystem::remove("KORVANE.PRN");
    std::filesystem::create_symlink("/dev/full", "KORVANE.PRN");
    FilePrinter printer;
    sendAll(printer, map);
    EXPECT_FALSE(printer.flush()) << "a printout to a full device was lost without a word";
}

TEST_F(FilePrinterTest, AnExistingPrinterFileIsReady) {
    test::writeWholeFile("KORVANE.PRN", "");
    FilePrinter printer;
    EXPECT_TRUE(printer.ready());
}

}  // namespace
}  // namespace korvane
