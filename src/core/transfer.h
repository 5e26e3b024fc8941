// SPDX-License-Identifier: GPL-3.0-or-later
// The one loop that moves a whole buffer through the system's reads or
// writes, for every file the game, its platforms and its companions read or
// write.
#pragma once

#include <cerrno>
#include <cstddef>

namespace korvane {

struct Transfer {
    std::size_t done = 0;  // the bytes moved
    int error = 0;         // the errno of the call that failed, 0 when none did
};

// Calls step(at, left), a read or a write of at most `left` bytes at offset
// `at` of the buffer (the bytes moved, 0, or a negative value with errno
// set), until `count` bytes have moved. A call cut off by a signal (EINTR)
// is made again and a partial one goes on with the rest; a call that moves
// nothing (the end of a file, a device that takes no more) ends the transfer
// short without an error, and a failed call ends it with its errno.
template <typename Step>
Transfer transferAll(std::size_t count, Step&& step) {
    Transfer transfer;
    while (transfer.done < count) {
        const auto moved = step(transfer.done, count - transfer.done);
        if (moved < 0 && errno == EINTR) continue;
        if (moved < 0) {
            transfer.error = errno;
            break;
        }
        if (moved == 0) break;
        transfer.done += static_cast<std::size_t>(moved);
    }
    return transfer;
}

}  // namespace korvane
