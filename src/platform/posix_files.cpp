// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "core/transfer.h"
#include "platform/safe_replace.h"

namespace korvane {

// Serves file operations on plain descriptors of two kinds: one opened for reading goes straight
// to the system calls, while a replacement is also a key in `replacements_` and goes through its
// SafeReplace. write, sync, commit and close look the handle up there to choose. New contents take
// effect only on commit; a close without it drops them, and the destructor closes each replacement
// still open.
PosixFiles::~PosixFiles() {
    while (!replacements_.empty()) close(replacements_.begin()->first);
}

int PosixFiles::open(const std::string& name, OpenMode mode) {
    return mode == OpenMode::Read ? openReadable(name) : openReplacement(name);
}

int PosixFiles::openReadable(const std::string& name) {
    int fd;
    do {
        // Without waiting: a pipe under the save file's name would wait for a writer.
        fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat info {};
    // Checked on the open descriptor, not the name, so the file examined is the one that will be
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Set after the close, which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

int PosixFiles::openReplacement(const std::string& name) {
    SafeReplace replacement;
    const int fd = replacement.begin(name);
    if (fd < 0) return -1;
    // The map now owns the descriptor through the moved SafeReplace; its key is the handle the
    // caller gets.
    replacements_.emplace(fd, std::move(replacement));
    return fd;
}

void PosixFiles::removeLeftovers(const std::string& name) { korvane::removeLeftovers(name); }

int PosixFiles::read(int handle, void* buffer, int count) {
    // A negative count would become a huge size_t below.
    if (count < 0) return -1;
    auto* bytes = static_cast<char*>(buffer);
    const Transfer transfer = transferAll(static_cast<size_t>(count), [&](size_t at, size_t left) {
        return ::read(handle, bytes + at, left);  // 0 at the end of the file
    });
    // An error after some progress still reports the bytes: 300 of 512 read before a failure gives
    // 300.
    if (transfer.error != 0 && transfer.done == 0) return -1;
    return static_cast<int>(transfer.done);
}

int PosixFiles::write(int handle, const void* buffer, int count) {
    if (count < 0) return -1;
    const auto* bytes = static_cast<const char*>(buffer);
    const auto it = replacements_.find(handle);
    const Transfer transfer = it != replacements_.end()
                                  ? it->second.write(bytes, static_cast<size_t>(count))
                                  : transferAll(static_cast<size_t>(count), [&](size_t at, size_t left) {
                                        return ::write(handle, bytes + at, left);
                                    });
    // A disk without room gives the short count, as the save expects.
    if (transfer.error != 0 && !noRoomLeft(transfer.error) && transfer.done == 0) return -1;
    return static_cast<int>(transfer.done);
}

int PosixFiles::sync(int handle) {
    const auto it = replacements_.find(handle);
    if (it != replacements_.end()) return it->second.sync();
    int result;
    do {
        result = ::fsync(handle);
    } while (result < 0 && errno == EINTR);
    return result;
}

int PosixFiles::commit(int handle) {
    const auto it = replacements_.find(handle);
    // Only a replacement can be committed; a handle opened for reading ends here.
    if (it == replacements_.end()) {
        errno = EBADF;
        return -1;
    }
    return it->second.commit();
}

int PosixFiles::close(int handle) {
    const auto it = replacements_.find(handle);
    if (it == replacements_.end()) return ::close(handle);
    // A replacement that never took its file's place leaves nothing behind.
    const int result = it->second.close();
    // The entry must go: the system may reuse the number for the next open, and emplace would not
    // overwrite a stale entry.
    replacements_.erase(it);
    return result;
}

int PosixFiles::remove(const std::string& name) { return ::unlink(name.c_str()); }

}  // namespace korvane
