// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/transfer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace korvane {
namespace {

// What the system answers to each call in turn: bytes moved, or -errno.
struct Case {
    const char* what;
    std::size_t count;
    std::vector<long> answers;
    std::size_t done;
    // Stays 0 when a call moves nothing: 4 of 10 bytes, then 0, is a short end and no error.
    int error;
    std::vector<std::size_t> offsets;  // where each call began
};

TEST(Transfer, MovesTheWholeBufferOrStopsAtTheFirstCallThatCannotGoOn) {
    const Case cases[] = {
        {"in one call", 10, {10}, 10, 0, {0}},
        {"in short pieces", 10, {3, 4, 3}, 10, 0, {0, 3, 7}},
        {"a call cut off by a signal is made again", 10, {4, -EINTR, 6}, 10, 0, {0, 4, 4}},
        {"a call that moves nothing ends it short, without waiting for more", 10, {4, 0}, 4, 0, {0, 4}},
        {"a full disk after a piece", 10, {4, -ENOSPC}, 4, ENOSPC, {0, 4}},
        {"an error at once", 10, {-EIO}, 0, EIO, {0}},
        {"nothing to move", 0, {}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::size_t> offsets;
        std::size_t call = 0;
        const Transfer transfer = transferAll(c.count, [&](std::size_t at, std::size_t left) -> long {
            offsets.push_back(at);
            // Each call must ask for the whole rest: after pieces of 3 and 4 out of 10, at is 7
            // and left is 3.
            EXPECT_EQ(at + left, c.count);
            // Keeps a surplus call from reading past the answers; the 0 returned counts as a call
            // that moves nothing, which ends the transfer.
            if (call >= c.answers.size()) {
                ADD_FAILURE() << "called once too often";
                return 0;
            }
            const long answer = c.answers[call++];
            if (answer >= 0) return answer;
            // Follows the convention of system calls: -ENOSPC in the table becomes a return of -1
            // with errno set to ENOSPC.
            errno = static_cast<int>(-answer);
            return -1;
        });
        EXPECT_EQ(transfer.done, c.done);
        EXPECT_EQ(transfer.error, c.error);
        // Checks the number of calls too: a repeat after EINTR shows as a second 4, and a count of
        // 0 must make no call.
        EXPECT_EQ(offsets, c.offsets);
    }
}

}  // namespace
}  // namespace korvane
