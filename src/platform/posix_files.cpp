// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/paths.h"

namespace korvane {
namespace {

// More links than this in a row are a loop, as the system counts them.
constexpr int MOST_LINKS = 40;

// The path a chain of symbolic links ends at (which need not exist yet), or
// an empty path for a loop of links.
std::string followLinks(std::string path) {
    for (int hop = 0; hop <= MOST_LINKS; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0) return path;
        target.resize(static_cast<size_t>(length));
        path = target.front() == '/' ? target : directoryOf(path) + "/" + target;
    }
    return {};
}

// Write errors that mean the file cannot grow: a full disk, a full quota,
// the file size limit. The game reports them as a disk without room.
bool noRoom(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT; }

// How many bytes the file may hold: its own blocks and the free ones of its
// disk, and no more than the file size limit allows.
size_t roomInPlace(int fd) {
    size_t room = std::numeric_limits<size_t>::max();
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        room = static_cast<size_t>(limit.rlim_cur);
    }
    struct stat file {};
    struct statvfs disk {};
    if (::fstat(fd, &file) == 0 && ::fstatvfs(fd, &disk) == 0) {
        const auto own = static_cast<unsigned long long>(file.st_size);
        const auto free = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
        room = static_cast<size_t>(std::min<unsigned long long>(room, own + free));
    }
    return room;
}

// Makes sure the disk holds blocks for the first `size` bytes of the file,
// without changing a byte of it or its length: a file with holes, or one
// on a disk that writes anew instead of over the old blocks, needs new ones
// to be written over. False when the disk has no room for them.
bool reserveInPlace(int fd, size_t size) {
    int result;
    do {
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0 || !noRoom(errno);
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Makes a rename or a new link last: the directory entry reaches the disk.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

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
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

int PosixFiles::openReplacement(const std::string& name) {
    Replacement replacement;
    replacement.target = followLinks(name);
    if (replacement.target.empty()) {
        errno = ELOOP;
        return -1;
    }
    struct stat old {};
    const bool exists = ::stat(replacement.target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return -1;
    if (exists) {
        if (!S_ISREG(old.st_mode)) {
            errno = EINVAL;
            return -1;
        }
        // A save the player protected stays as it is, also for root, who
        // may write any file: a file without any write bit counts as protected.
        if ((old.st_mode & 0222) == 0 || ::access(replacement.target.c_str(), W_OK) != 0) {
            errno = EACCES;
            return -1;
        }
    }
    const int fd = createBeside(replacement, exists);
    if (fd < 0) return -1;
    if (exists && !replacement.inPlace) {
        // The new file is the old one's successor: the same owner where that
        // may be given (else it stays the player's own), the same permission bits.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only root may give a file away: otherwise it stays the player's own.
        }
        ::fchmod(fd, old.st_mode & 07777);
    }
    replacements_[fd] = replacement;
    return fd;
}

int PosixFiles::createBeside(Replacement& replacement, bool targetExists) {
    const std::string directory = directoryOf(replacement.target);
    int fd = -1;
    // An unnamed file needs /proc to be linked in on commit.
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            replacement.unnamed = true;
            return fd;
        }
    }
    if (fd < 0 && errno != EACCES && errno != EPERM && errno != EROFS) {
        // No unnamed files here: a new name of its own, created exclusively,
        // so that no planted file or link is ever written through.
        std::string pattern = replacement.target + ".neu-XXXXXX";
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd >= 0) {
            replacement.temporary = pattern;
            ::fchmod(fd, 0666 & ~currentUmask());
            return fd;
        }
    }
    if ((errno == EACCES || errno == EPERM) && targetExists) {
        // No new file may be created in this directory, but the old file may
        // be written: the save goes into it in place.
        fd = ::open(replacement.target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            replacement.inPlace = true;
            replacement.room = roomInPlace(fd);
        }
    }
    return fd;
}

int PosixFiles::read(int handle, void* buffer, int count) {
    if (count < 0) return -1;
    auto* bytes = static_cast<char*>(buffer);
    int done = 0;
    while (done < count) {
        const ssize_t n = ::read(handle, bytes + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done > 0 ? done : -1;
        if (n == 0) break;  // end of file
        done += static_cast<int>(n);
    }
    return done;
}

int PosixFiles::write(int handle, const void* buffer, int count) {
    if (count < 0) return -1;
    const auto* bytes = static_cast<const char*>(buffer);
    const auto it = replacements_.find(handle);
    if (it != replacements_.end() && it->second.inPlace && !it->second.committed) {
        // Held for the commit, as far as the file has room for it.
        Replacement& replacement = it->second;
        size_t fits = std::min(static_cast<size_t>(count), replacement.room - std::min(replacement.room, replacement.held.size()));
        if (fits > 0 && !reserveInPlace(handle, replacement.held.size() + fits)) fits = 0;
        replacement.held.append(bytes, fits);
        // Full, as a disk is after a short write: no later byte fits either.
        if (fits < static_cast<size_t>(count)) replacement.room = replacement.held.size();
        return static_cast<int>(fits);
    }
    int done = 0;
    while (done < count) {
        const ssize_t n = ::write(handle, bytes + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && noRoom(errno)) return done;
        if (n < 0) return done > 0 ? done : -1;
        if (n == 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

int PosixFiles::sync(int handle) {
    int result;
    do {
        result = ::fsync(handle);
    } while (result < 0 && errno == EINTR);
    return result;
}

int PosixFiles::linkUnnamed(int handle, Replacement& replacement) {
    const std::string descriptor = "/proc/self/fd/" + std::to_string(handle);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            replacement.target + ".neu-" + std::to_string(::getpid()) + "-" + std::to_string(++namesTried_);
        if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            replacement.temporary = name;
            return 0;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

int PosixFiles::commit(int handle) {
    const auto it = replacements_.find(handle);
    if (it == replacements_.end() || it->second.committed) {
        errno = EBADF;
        return -1;
    }
    Replacement& replacement = it->second;
    if (replacement.inPlace) {
        if (commitInPlace(handle, replacement) != 0) return -1;
        replacement.committed = true;
        return 0;
    }
    if (replacement.unnamed && linkUnnamed(handle, replacement) != 0) return -1;
    if (::rename(replacement.temporary.c_str(), replacement.target.c_str()) != 0) {
        const int error = errno;
        ::unlink(replacement.temporary.c_str());
        replacement.temporary.clear();
        errno = error;
        return -1;
    }
    replacement.temporary.clear();
    replacement.committed = true;
    syncDirectory(directoryOf(replacement.target));
    return 0;
}

// The held bytes over the old file, which may have been longer: it ends
// where the save ends.
int PosixFiles::commitInPlace(int handle, const Replacement& replacement) {
    const std::string& bytes = replacement.held;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(handle, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        done += static_cast<size_t>(n);
    }
    if (::ftruncate(handle, static_cast<off_t>(bytes.size())) != 0) return -1;
    int result;
    do {
        result = ::fsync(handle);
    } while (result < 0 && errno == EINTR);
    return result;
}

// No retry on EINTR: on Linux the descriptor is already released then.
int PosixFiles::close(int handle) {
    const auto it = replacements_.find(handle);
    if (it != replacements_.end()) {
        // A replacement that never took its file's place leaves nothing behind.
        if (!it->second.temporary.empty()) ::unlink(it->second.temporary.c_str());
        replacements_.erase(it);
    }
    return ::close(handle);
}

int PosixFiles::remove(const std::string& name) { return ::unlink(name.c_str()); }

}  // namespace korvane
