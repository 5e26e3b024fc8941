// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_signals.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "platform/child_process.h"

namespace korvane {
namespace {

// A crash signal sent from outside ends the program as it does by default,
// after the terminal was given back: it must not go on with a hidden cursor.
TEST(TerminalSignals, ACrashSignalSentFromOutsideEndsTheProgram) {
    for (int crash : TerminalSignalHandlers::kFatal) {
        SCOPED_TRACE(crash);
        const test::ChildOutcome outcome = test::runInChild([crash](const auto&) {
            TerminalSignalHandlers signals;
            kill(getpid(), crash);
            for (int i = 0; i < 20; ++i) usleep(10'000);
            return 0;
        });
        EXPECT_FALSE(outcome.exited);
        EXPECT_EQ(outcome.signal, crash);
    }
}

// The signals of a broken printer do not end the program; the ending ones
// are noted for the key wait, and everything is put back afterwards.
TEST(TerminalSignals, BrokenOutputIsIgnoredAndEndingSignalsAreNoted) {
    const test::ChildOutcome outcome = test::runInChild([](const auto&) {
        {
            TerminalSignalHandlers signals;
            raise(SIGPIPE);
            raise(SIGXFSZ);
            if (pendingEndSignal() != 0) return 1;
            raise(SIGTERM);
            if (pendingEndSignal() != SIGTERM || takePendingSignal() != SIGTERM) return 2;
        }
        struct sigaction now {};
        sigaction(SIGPIPE, nullptr, &now);
        if (now.sa_handler != SIG_DFL) return 3;
        return 0;
    });
    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.status, 0);
}

// Every other signal that would end the program is noted, so that the key
// wait ends it with the terminal given back; Ctrl-Z is taken once.
TEST(TerminalSignals, EverySignalThatWouldEndTheProgramIsNoted) {
    std::vector<int> endings(TerminalSignalHandlers::kNoted.begin(), TerminalSignalHandlers::kNoted.end());
    endings.push_back(SIGRTMIN);
    endings.push_back(SIGRTMAX);
    for (int ending : endings) {
        SCOPED_TRACE(ending);
        const test::ChildOutcome outcome = test::runInChild([ending](const auto&) {
            TerminalSignalHandlers signals;
            raise(ending);
            if (ending == SIGTSTP) return pendingEndSignal() == 0 && takePendingSignal() == SIGTSTP ? 0 : 1;
            return pendingEndSignal() == ending && takePendingSignal() == ending ? 0 : 1;
        });
        ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
        EXPECT_EQ(outcome.status, 0);
    }
}

// A continue is noted once, for the terminal to be taken back.
TEST(TerminalSignals, AContinueIsNotedOnce) {
    const test::ChildOutcome outcome = test::runInChild([](const auto&) {
        TerminalSignalHandlers signals;
        if (takeContinued()) return 1;
        raise(SIGCONT);
        if (!takeContinued()) return 2;
        return takeContinued() ? 3 : 0;
    });
    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.status, 0);
}

}  // namespace
}  // namespace korvane
