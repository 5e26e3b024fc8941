// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/paths.h"
#include "core/transfer.h"
#include "platform/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "platform/terminal_signals.h"
#include "platform/write_place.h"

namespace korvane {
namespace {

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
void syncDirectory(int folder) {
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// What comes between the save's name and the process id and count of one
// of its temporary files: "KORVANE2.DTA.neu-1234-1".
constexpr const char* TEMPORARY_MARK = ".neu-";

bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// True for exactly the names the save gives its temporary files.
bool isTemporaryName(const std::string& entry, const std::string& saveName) {
    const std::string prefix = saveName + TEMPORARY_MARK;
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string rest = entry.substr(prefix.size());
    const auto dash = rest.find('-');
    return dash != std::string::npos && allDigits(rest.substr(0, dash)) && allDigits(rest.substr(dash + 1));
}

// A lock on the whole file, held by the open file itself rather than by the
// process: it conflicts with every other open of the file, in this process
// too, and a network file system passes it on to the other machines.
int tryLock(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    int result;
    do {
        result = ::fcntl(fd, F_OFD_SETLK, &lock);
    } while (result != 0 && errno == EINTR);
    return result;
}

// A temporary file is locked for as long as it is written, so that a
// cleaner leaves it alone. Busy: someone else holds a lock on it (a cleaner
// that found it before it was locked); Unsupported: the file system keeps no
// locks, and then no cleaner can take one either.
enum class Hold { Held, Busy, Unsupported };

Hold holdWhileWritten(int fd) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (tryLock(fd, F_WRLCK) == 0) return Hold::Held;
        if (errno != EAGAIN && errno != EACCES) return Hold::Unsupported;
        // A cleaner holds a lock only while it looks at the file.
        const struct timespec pause { 0, 1000000 };
        ::nanosleep(&pause, nullptr);
    }
    return Hold::Busy;
}

// How long a save waits for the lock of another save that writes the file
// in place: that save holds it only for the moment it writes.
constexpr int SAVE_LOCK_PATIENCE_MS = 5000;

// The lock a save takes on the save file for the moment it writes the file
// or puts another in its place. Waits for another save's lock, but not past
// a signal that ends the program; true too where the file system keeps no
// locks, since then no other save can take one either.
bool lockForSave(int fd) {
    for (int waited = 0; waited < SAVE_LOCK_PATIENCE_MS && pendingEndSignal() == 0; ++waited) {
        if (tryLock(fd, F_WRLCK) == 0) return true;
        if (errno != EAGAIN && errno != EACCES) return true;
        const struct timespec pause { 0, 1000000 };
        ::nanosleep(&pause, nullptr);
    }
    return false;
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// True while the name in the directory still stands for the open file.
bool stillNamed(int fd, int directory, const std::string& name) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::fstatat(directory, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           sameFile(open, named);
}

// The extended attributes the new file takes over from the old one: the
// access control list (kept as the system stores it, so that the mask stays
// the mask) and the user's own attributes. Those of the system's security
// modules and of root's trusted space are the system's business.
bool carriedOver(const std::string& attribute) {
    return attribute == "system.posix_acl_access" || attribute.rfind("user.", 0) == 0;
}

// The names of a file's extended attributes, of the file at `path` (not
// following a link) or of the open file `fd`; none where the file system
// keeps none. False when they cannot be listed.
bool attributeNames(const std::string* path, int fd, std::vector<std::string>& names) {
    names.clear();
    std::string list;
    for (;;) {
        const ssize_t size = path != nullptr ? ::llistxattr(path->c_str(), nullptr, 0) : ::flistxattr(fd, nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        list.assign(static_cast<size_t>(size), '\0');
        const ssize_t got = path != nullptr ? ::llistxattr(path->c_str(), list.data(), list.size())
                                            : ::flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue;  // grown in the meantime
        if (got < 0) return false;
        list.resize(static_cast<size_t>(got));
        break;
    }
    for (size_t at = 0; at < list.size();) {
        const size_t end = list.find('\0', at);
        const size_t stop = end == std::string::npos ? list.size() : end;
        if (stop > at) names.push_back(list.substr(at, stop - at));
        at = stop + 1;
    }
    return true;
}

bool attributeValue(const std::string& path, const std::string& attribute, std::string& value) {
    for (;;) {
        const ssize_t size = ::lgetxattr(path.c_str(), attribute.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.assign(static_cast<size_t>(size), '\0');
        const ssize_t got = ::lgetxattr(path.c_str(), attribute.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE) continue;
        if (got < 0) return false;
        value.resize(static_cast<size_t>(got));
        return true;
    }
}

// Gives the new file the old file's access control list and user
// attributes, and takes away those it got from its directory (a default
// list) that the old file does not have. False when any of it fails.
bool copyAttributes(const std::string& from, int to) {
    std::vector<std::string> old;
    std::vector<std::string> fresh;
    if (!attributeNames(&from, -1, old) || !attributeNames(nullptr, to, fresh)) return false;
    for (const std::string& attribute : old) {
        if (!carriedOver(attribute)) continue;
        std::string value;
        if (!attributeValue(from, attribute, value)) return false;
        if (::fsetxattr(to, attribute.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
    for (const std::string& attribute : fresh) {
        if (!carriedOver(attribute) || std::find(old.begin(), old.end(), attribute) != old.end()) continue;
        if (::fremovexattr(to, attribute.c_str()) != 0 && errno != ENODATA) return false;
    }
    return true;
}

// Makes the new file the old one's successor in everything but its bytes:
// the same owner and group, the same extended attributes, the same
// permission bits (last, since a list of the directory's would have set
// them). False when any of it cannot be given: then the new file would
// belong to someone else or grant other rights.
bool takeOver(int fd, const std::string& target, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) return false;
    if (!copyAttributes(target, fd)) return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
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
    // The links of the name are followed only as far as the rule of links
    // in shared folders allows: a link another user planted is refused
    // like a file that may not be written.
    WritePlace place(name);
    if (!place.ok()) {
        errno = place.error();
        return -1;
    }
    Replacement replacement;
    replacement.target = place.path();
    replacement.name = place.name();
    struct stat old {};
    const bool exists = ::fstatat(place.folder(), place.name().c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return -1;
    if (exists) {
        if (!S_ISREG(old.st_mode)) {
            errno = EINVAL;
            return -1;
        }
        // A save the player protected stays as it is, also for root, who
        // may write any file: a file without any write bit counts as protected.
        if ((old.st_mode & 0222) == 0 || ::faccessat(place.folder(), place.name().c_str(), W_OK, 0) != 0) {
            errno = EACCES;
            return -1;
        }
    }
    replacement.folder = ::dup(place.folder());
    if (replacement.folder < 0) return -1;
    removeLeftoversBeside(replacement.folder, replacement.name);
    int fd = createBeside(replacement);
    if (fd >= 0 && exists && !takeOver(fd, replacement.target, old)) {
        // The new file cannot be the old one's successor (another player of
        // the group saves, say): the save goes into the old file itself,
        // which keeps its owner, its group and all its attributes.
        drop(fd, replacement);
        fd = openInPlace(replacement, old);
    } else if (fd < 0 && (errno == EACCES || errno == EPERM) && exists) {
        // No new file may be created in this directory, but the old file may
        // be written: the save goes into it in place.
        fd = openInPlace(replacement, old);
    }
    if (fd < 0) {
        const int error = errno;
        ::close(replacement.folder);
        errno = error;
        return -1;
    }
    replacements_[fd] = replacement;
    return fd;
}

int PosixFiles::createBeside(Replacement& replacement) {
    // An unnamed file needs /proc to be linked in on commit. It is locked
    // before it gets a name, so that no cleaner ever takes it for a leftover.
    if (::access("/proc/self/fd", X_OK) == 0) {
        const int fd = ::openat(replacement.folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            holdWhileWritten(fd);
            replacement.unnamed = true;
            return fd;
        }
        if (errno == EACCES || errno == EPERM || errno == EROFS) return -1;
    }
    return createNamed(replacement);
}

// No unnamed files here: a new name of its own, created exclusively, so that
// no planted file or link is ever written through, and locked at once. A
// cleaner that took the lock first may have removed it in the meantime: then
// the next name.
int PosixFiles::createNamed(Replacement& replacement) {
    int error = EEXIST;  // every name tried was taken
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        const std::string name = temporaryName(replacement.name);
        fd = ::openat(replacement.folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = errno;
            break;
        }
        if (holdWhileWritten(fd) == Hold::Busy || !stillNamed(fd, replacement.folder, name)) {
            ::close(fd);
            fd = -1;
            continue;
        }
        replacement.temporary = name;
        ::fchmod(fd, 0666 & ~currentUmask());
    }
    if (fd < 0) errno = error;
    return fd;
}

// The old file itself, opened without following a link and without waiting
// (a pipe put there since it was looked at would wait for a reader), and
// only while it is still the file that was checked.
int PosixFiles::openInPlace(Replacement& replacement, const struct stat& checked) {
    const int fd = ::openat(replacement.folder, replacement.name.c_str(),
                            O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, checked)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    replacement.inPlace = true;
    replacement.room = roomInPlace(fd);
    return fd;
}

// Gives up a new file before it took anything's place.
void PosixFiles::drop(int fd, Replacement& replacement) {
    if (!replacement.temporary.empty()) ::unlinkat(replacement.folder, replacement.temporary.c_str(), 0);
    ::close(fd);
    replacement.temporary.clear();
    replacement.unnamed = false;
}

std::string PosixFiles::temporaryName(const std::string& saveName) {
    return saveName + TEMPORARY_MARK + std::to_string(::getpid()) + "-" + std::to_string(++namesTried_);
}

void PosixFiles::removeLeftovers(const std::string& name) {
    const WritePlace place(name);
    if (place.ok()) removeLeftoversBeside(place.folder(), place.name());
}

// A temporary file that no one holds locked is a leftover of a save that
// never ended (the game was killed, the machine went down): it goes. One
// that is locked is being written right now, here or on another machine
// that shares the folder, and stays; so does every other name, every entry
// under such a name that is no plain file, and every file of another user.
void PosixFiles::removeLeftoversBeside(int folder, const std::string& saveName) {
    const int directoryFd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd < 0) return;
    std::vector<std::string> leftovers;
    const int listingFd = ::dup(directoryFd);
    DIR* listing = listingFd >= 0 ? ::fdopendir(listingFd) : nullptr;
    if (listing == nullptr && listingFd >= 0) ::close(listingFd);
    if (listing != nullptr) {
        while (const struct dirent* entry = ::readdir(listing)) {
            if (isTemporaryName(entry->d_name, saveName)) leftovers.emplace_back(entry->d_name);
        }
        ::closedir(listing);
    }
    for (const std::string& leftover : leftovers) {
        struct stat named {};
        // Looked at before it is opened: a link is never followed, and a
        // device or a pipe is never opened.
        if (::fstatat(directoryFd, leftover.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
            named.st_uid != ::geteuid()) {
            continue;
        }
        const int fd =
            ::openat(directoryFd, leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        // A read lock: a writer's lock keeps it off, and it needs no more
        // than leave to read the file.
        if (tryLock(fd, F_RDLCK) == 0 && stillNamed(fd, directoryFd, leftover)) {
            ::unlinkat(directoryFd, leftover.c_str(), 0);
        }
        ::close(fd);
    }
    ::close(directoryFd);
}

int PosixFiles::read(int handle, void* buffer, int count) {
    if (count < 0) return -1;
    auto* bytes = static_cast<char*>(buffer);
    const Transfer transfer = transferAll(static_cast<size_t>(count), [&](size_t at, size_t left) {
        return ::read(handle, bytes + at, left);  // 0 at the end of the file
    });
    if (transfer.error != 0 && transfer.done == 0) return -1;
    return static_cast<int>(transfer.done);
}

int PosixFiles::write(int handle, const void* buffer, int count) {
    if (count < 0) return -1;
    const auto* bytes = static_cast<const char*>(buffer);
    const auto it = replacements_.find(handle);
    if (it != replacements_.end() && it->second.inPlace && !it->second.committed) {
        // Held for the commit, as far as the file has room for it.
        Replacement& replacement = it->second;
        size_t fits = std::min(static_cast<size_t>(count),
                               replacement.room - std::min(replacement.room, replacement.held.size()));
        if (fits > 0 && !reserveInPlace(handle, replacement.held.size() + fits)) fits = 0;
        replacement.held.append(bytes, fits);
        // Full, as a disk is after a short write: no later byte fits either.
        if (fits < static_cast<size_t>(count)) replacement.room = replacement.held.size();
        return static_cast<int>(fits);
    }
    const Transfer transfer = transferAll(static_cast<size_t>(count), [&](size_t at, size_t left) {
        return ::write(handle, bytes + at, left);
    });
    // A disk without room gives the short count, as the save expects.
    if (transfer.error != 0 && !noRoom(transfer.error) && transfer.done == 0) return -1;
    return static_cast<int>(transfer.done);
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
        const std::string name = temporaryName(replacement.name);
        if (::linkat(AT_FDCWD, descriptor.c_str(), replacement.folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            replacement.temporary = name;
            return 0;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// The file under the save's name, locked as a save in place locks it while
// it writes: such a save that began first ends first, and one that comes
// later finds its file replaced and fails, so that of two saves at the same
// moment the one reported as done is the one on disk. Sets `fd` to -1 where
// there is no plain file to lock (the first save, say); false when the lock
// was not given in time.
bool PosixFiles::lockCurrentFile(const Replacement& replacement, int& fd) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fd = ::openat(replacement.folder, replacement.name.c_str(),
                      O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return true;
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) break;
        if (!lockForSave(fd)) {
            ::close(fd);
            fd = -1;
            return false;
        }
        if (stillNamed(fd, replacement.folder, replacement.name)) return true;
        ::close(fd);  // replaced meanwhile by another save: lock its file instead
    }
    if (fd >= 0) ::close(fd);
    fd = -1;
    return true;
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
    int current = -1;
    const bool locked = lockCurrentFile(replacement, current);
    const int renamed = locked ? ::renameat(replacement.folder, replacement.temporary.c_str(), replacement.folder,
                                            replacement.name.c_str())
                               : -1;
    const int error = locked ? errno : EAGAIN;
    if (current >= 0) ::close(current);
    if (renamed != 0) {
        ::unlinkat(replacement.folder, replacement.temporary.c_str(), 0);
        replacement.temporary.clear();
        errno = error;
        return -1;
    }
    replacement.temporary.clear();
    replacement.committed = true;
    syncDirectory(replacement.folder);
    return 0;
}

// The held bytes over the old file, which may have been longer: it ends
// where the save ends. Under the lock of the save, and only while the file
// is still the save: one that another save replaced meanwhile is left alone.
int PosixFiles::commitInPlace(int handle, const Replacement& replacement) {
    if (!lockForSave(handle)) {
        errno = EAGAIN;
        return -1;
    }
    if (!stillNamed(handle, replacement.folder, replacement.name)) {
        errno = ESTALE;
        return -1;
    }
    const std::string& bytes = replacement.held;
    const Transfer transfer = transferAll(bytes.size(), [&](size_t at, size_t left) {
        return ::pwrite(handle, bytes.data() + at, left, static_cast<off_t>(at));
    });
    if (transfer.done < bytes.size()) return -1;
    if (::ftruncate(handle, static_cast<off_t>(bytes.size())) != 0) return -1;
    int result;
    do {
        result = ::fsync(handle);
    } while (result < 0 && errno == EINTR);
    return result;
}

// No retry on EINTR: on Linux the descriptor is already released then. The
// lock of a save in place goes with the descriptor.
int PosixFiles::close(int handle) {
    const auto it = replacements_.find(handle);
    if (it != replacements_.end()) {
        // A replacement that never took its file's place leaves nothing behind.
        Replacement& replacement = it->second;
        if (!replacement.temporary.empty()) ::unlinkat(replacement.folder, replacement.temporary.c_str(), 0);
        ::close(replacement.folder);
        replacements_.erase(it);
    }
    return ::close(handle);
}

int PosixFiles::remove(const std::string& name) { return ::unlink(name.c_str()); }

}  // namespace korvane
