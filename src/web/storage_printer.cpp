// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/storage_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/paths.h"
#include "core/transfer.h"

namespace korvane {

// Gathers printed bytes in pending_ until flush appends them to the printer file in one go and has
// the storage persisted. The destructor flushes what is left, so the persist callback must still
// work at that point. Asking ready leaves both the file and pending_ as they are.
StoragePrinter::~StoragePrinter() {
    if (!pending_.empty()) flush();
}

bool StoragePrinter::ready() {
    // Asking makes no file: a printer file that is not there yet is ready
    // when its folder takes a new file.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != ENOENT) return false;
    return ::access(directoryOf(path_).c_str(), W_OK) == 0;
}

bool StoragePrinter::flush() {
    if (pending_.empty()) return true;
    size_t done = 0;
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
        done = transferAll(pending_.size(), [&](size_t at, size_t left) {
                   return ::write(fd, pending_.data() + at, left);
               }).done;
        ::close(fd);
    }
    const bool whole = done == pending_.size();
    pending_.clear();
    if (fd < 0) return false;
    const bool kept = persist_() >= 0;
    return whole && kept;
}

}  // namespace korvane
