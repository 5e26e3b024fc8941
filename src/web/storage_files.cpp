// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/storage_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/transfer.h"

namespace korvane {

// Only handles opened for writing are in the table, so a read handle still open here is not
// closed.
StorageFiles::~StorageFiles() {
    for (const auto& [handle, replacement] : replacements_) {
        ::close(handle);
        if (!replacement.committed) ::unlink(replacement.temporary.c_str());
    }
}

// Reading opens the named file itself; every other mode opens a temporary file that takes the name
// only at commit.
int StorageFiles::open(const std::string& name, OpenMode mode) {
    if (mode == OpenMode::Read) {
        const int fd = ::open(name.c_str(), O_RDONLY);
        if (fd < 0) return -1;
        // Only a regular file is a save; a folder under its name is none.
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    // A folder under the save's name cannot be replaced by a file.
    struct stat info {};
    if (::stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return -1;
    // Writing to "save" goes to "save.neu", so the old file stays whole until commit.
    Replacement replacement{name, name + ".neu", false};
    // O_TRUNC drops what an earlier, unfinished write may have left under the temporary name.
    const int fd = ::open(replacement.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return -1;
    replacements_[fd] = std::move(replacement);
    return fd;
}

int StorageFiles::read(int handle, void* buffer, int count) {
    if (count <= 0) return 0;
    auto* bytes = static_cast<char*>(buffer);
    const Transfer transfer = transferAll(static_cast<size_t>(count),
                                          [&](size_t at, size_t left) { return ::read(handle, bytes + at, left); });
    // An error after some bytes yields the short count; -1 means that nothing was read.
    if (transfer.error != 0 && transfer.done == 0) return -1;
    return static_cast<int>(transfer.done);
}

int StorageFiles::write(int handle, const void* buffer, int count) {
    if (count <= 0) return 0;
    const auto* bytes = static_cast<const char*>(buffer);
    const Transfer transfer = transferAll(static_cast<size_t>(count),
                                          [&](size_t at, size_t left) { return ::write(handle, bytes + at, left); });
    // A storage without room gives the short count.
    const bool noRoom = transfer.error == ENOSPC || transfer.error == EFBIG;
    // With room for 60 of 100 bytes the result is 60, and with room for none it is 0, not -1.
    if (transfer.error != 0 && !noRoom && transfer.done == 0) return -1;
    return static_cast<int>(transfer.done);
}

int StorageFiles::sync(int handle) { return ::fsync(handle) == 0 ? 0 : -1; }

// Must come before close, which deletes an uncommitted temporary file. A read handle gets -1.
int StorageFiles::commit(int handle) {
    const auto found = replacements_.find(handle);
    if (found == replacements_.end()) return -1;
    Replacement& replacement = found->second;
    if (::rename(replacement.temporary.c_str(), replacement.target.c_str()) != 0) return -1;
    // Set before persisting: the rename stands even if persist_ fails and -1 is returned.
    replacement.committed = true;
    return persist_() < 0 ? -1 : 0;
}

int StorageFiles::close(int handle) {
    const auto found = replacements_.find(handle);
    const int result = ::close(handle);
    if (found != replacements_.end()) {
        if (!found->second.committed) ::unlink(found->second.temporary.c_str());
        // The system reuses handle numbers, so a stale entry could be taken for a later read
        // handle.
        replacements_.erase(found);
    }
    return result == 0 ? 0 : -1;
}

int StorageFiles::remove(const std::string& name) {
    if (::unlink(name.c_str()) != 0) return -1;
    // A -1 from here means the file is already unlinked but persisting that failed.
    return persist_() < 0 ? -1 : 0;
}

}  // namespace korvane
