// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/safe_replace.h"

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
#include <utility>
#include <vector>

#include "core/paths.h"
#include "platform/terminal_signals.h"
#include "platform/write_place.h"

namespace korvane {

bool noRoomLeft(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT; }

namespace {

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
    return result == 0 || !noRoomLeft(errno);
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

// A temporary file that no one holds locked is a leftover of a replacement
// that never ended (the game was killed, the machine went down): it goes.
// One that is locked is being written right now, here or on another machine
// that shares the folder, and stays; so does every other name, every entry
// under such a name that is no plain file, and every file of another user.
void removeLeftoversBeside(int folder, const std::string& saveName) {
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

int syncFile(int fd) {
    int result;
    do {
        result = ::fsync(fd);
    } while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

void removeLeftovers(const std::string& name) {
    const WritePlace place(name);
    if (place.ok()) removeLeftoversBeside(place.folder(), place.name());
}

SafeReplace::~SafeReplace() { close(); }

SafeReplace::SafeReplace(SafeReplace&& other) noexcept { *this = std::move(other); }

SafeReplace& SafeReplace::operator=(SafeReplace&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        folder_ = std::exchange(other.folder_, -1);
        name_ = std::move(other.name_);
        target_ = std::move(other.target_);
        temporary_ = std::exchange(other.temporary_, {});
        unnamed_ = other.unnamed_;
        inPlace_ = other.inPlace_;
        committed_ = other.committed_;
        held_ = std::move(other.held_);
        room_ = other.room_;
        namesTried_ = other.namesTried_;
    }
    return *this;
}

int SafeReplace::begin(const std::string& name, const ReplaceRules& rules) {
    close();
    // The links of the name are followed only as far as the rule of links
    // in shared folders allows: a link another user planted is refused
    // like a file that may not be written.
    WritePlace place(name);
    if (!place.ok()) {
        errno = place.error();
        return -1;
    }
    struct stat old {};
    const bool exists = ::fstatat(place.folder(), place.name().c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return -1;
    if (exists) {
        if (!S_ISREG(old.st_mode)) {
            errno = EINVAL;
            return -1;
        }
        if (rules.protectFilesWithoutWriteBits && (old.st_mode & 0222) == 0) {
            errno = EACCES;
            return -1;
        }
        if (::faccessat(place.folder(), place.name().c_str(), W_OK, AT_EACCESS) != 0) return -1;
    }
    folder_ = ::dup(place.folder());
    if (folder_ < 0) return -1;
    name_ = place.name();
    target_ = place.path();
    removeLeftoversBeside(folder_, name_);
    fd_ = createBeside();
    if (fd_ >= 0 && exists && !takeOver(fd_, target_, old)) {
        // The new file cannot be the old one's successor (another player of
        // the group saves, say): the replacement goes into the old file
        // itself, which keeps its owner, its group and all its attributes.
        drop();
        fd_ = openInPlace(old);
    } else if (fd_ < 0 && (errno == EACCES || errno == EPERM) && exists) {
        // No new file may be created in this directory, but the old file may
        // be written: the replacement goes into it in place.
        fd_ = openInPlace(old);
    }
    if (fd_ < 0) {
        const int error = errno;
        close();
        errno = error;
        return -1;
    }
    return fd_;
}

int SafeReplace::createBeside() {
    // An unnamed file needs /proc to be linked in on commit. It is locked
    // before it gets a name, so that no cleaner ever takes it for a leftover.
    if (::access("/proc/self/fd", X_OK) == 0) {
        const int fd = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            holdWhileWritten(fd);
            unnamed_ = true;
            return fd;
        }
        if (errno == EACCES || errno == EPERM || errno == EROFS) return -1;
    }
    return createNamed();
}

// No unnamed files here: a new name of its own, created exclusively, so that
// no planted file or link is ever written through, and locked at once. A
// cleaner that took the lock first may have removed it in the meantime: then
// the next name.
int SafeReplace::createNamed() {
    int error = EEXIST;  // every name tried was taken
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        const std::string name = temporaryName();
        fd = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = errno;
            break;
        }
        if (holdWhileWritten(fd) == Hold::Busy || !stillNamed(fd, folder_, name)) {
            ::close(fd);
            fd = -1;
            continue;
        }
        temporary_ = name;
        ::fchmod(fd, 0666 & ~currentUmask());
    }
    if (fd < 0) errno = error;
    return fd;
}

// The old file itself, opened without following a link and without waiting
// (a pipe put there since it was looked at would wait for a reader), and
// only while it is still the file that was checked.
int SafeReplace::openInPlace(const struct stat& checked) {
    const int fd = ::openat(folder_, name_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, checked)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    inPlace_ = true;
    room_ = roomInPlace(fd);
    return fd;
}

// Gives up a new file before it took anything's place.
void SafeReplace::drop() {
    if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    temporary_.clear();
    unnamed_ = false;
}

std::string SafeReplace::temporaryName() {
    return name_ + TEMPORARY_MARK + std::to_string(::getpid()) + "-" + std::to_string(++namesTried_);
}

std::string SafeReplace::temporaryPath() const {
    return temporary_.empty() ? std::string() : besideOf(target_, temporary_);
}

Transfer SafeReplace::write(const void* bytes, std::size_t count) {
    const auto* data = static_cast<const char*>(bytes);
    if (fd_ < 0) return {0, EBADF};
    if (inPlace_ && !committed_) {
        // Held for the commit, as far as the file has room for it.
        std::size_t fits = std::min(count, room_ - std::min(room_, held_.size()));
        if (fits > 0 && !reserveInPlace(fd_, held_.size() + fits)) fits = 0;
        held_.append(data, fits);
        if (fits == count) return {fits, 0};
        // Full, as a disk is after a short write: no later byte fits either.
        room_ = held_.size();
        return {fits, ENOSPC};
    }
    return transferAll(count, [&](std::size_t at, std::size_t left) { return ::write(fd_, data + at, left); });
}

int SafeReplace::sync() {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    return syncFile(fd_);
}

int SafeReplace::linkUnnamed() {
    const std::string descriptor = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName();
        if (::linkat(AT_FDCWD, descriptor.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = name;
            return 0;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// The file under the name, locked as a replacement in place locks it while
// it writes: such a replacement that began first ends first, and one that
// comes later finds its file replaced and fails, so that of two saves at the
// same moment the one reported as done last is the one on disk. Sets `fd`
// to -1 where there is no plain file to lock (the first save, say); false
// when the lock was not given in time.
bool SafeReplace::lockCurrentFile(int& fd) const {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fd = ::openat(folder_, name_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return true;
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) break;
        if (!lockForSave(fd)) {
            ::close(fd);
            fd = -1;
            return false;
        }
        if (stillNamed(fd, folder_, name_)) return true;
        ::close(fd);  // replaced meanwhile by another save: lock its file instead
    }
    if (fd >= 0) ::close(fd);
    fd = -1;
    return true;
}

int SafeReplace::commit() {
    if (fd_ < 0 || committed_) {
        errno = EBADF;
        return -1;
    }
    if (inPlace_) {
        if (commitInPlace() != 0) return -1;
        committed_ = true;
        return 0;
    }
    if (unnamed_ && linkUnnamed() != 0) return -1;
    int current = -1;
    const bool locked = lockCurrentFile(current);
    const int renamed = locked ? ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) : -1;
    const int error = locked ? errno : EAGAIN;
    if (current >= 0) ::close(current);
    if (renamed != 0) {
        ::unlinkat(folder_, temporary_.c_str(), 0);
        temporary_.clear();
        errno = error;
        return -1;
    }
    temporary_.clear();
    committed_ = true;
    syncDirectory(folder_);
    return 0;
}

// The held bytes over the old file, which may have been longer: it ends
// where the replacement ends. Under the lock, and only while the file is
// still under its name: one that another save replaced meanwhile is left
// alone.
int SafeReplace::commitInPlace() {
    if (!lockForSave(fd_)) {
        errno = EAGAIN;
        return -1;
    }
    if (!stillNamed(fd_, folder_, name_)) {
        errno = ESTALE;
        return -1;
    }
    const Transfer transfer = transferAll(held_.size(), [&](std::size_t at, std::size_t left) {
        return ::pwrite(fd_, held_.data() + at, left, static_cast<off_t>(at));
    });
    if (transfer.done < held_.size()) return -1;
    if (::ftruncate(fd_, static_cast<off_t>(held_.size())) != 0) return -1;
    return syncFile(fd_);
}

// No retry on EINTR: on Linux the descriptor is already released then. The
// lock of a replacement in place goes with the descriptor.
int SafeReplace::close() {
    int result = 0;
    if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);  // never took the file's place
    temporary_.clear();
    if (fd_ >= 0) result = ::close(fd_);
    if (folder_ >= 0) ::close(folder_);
    fd_ = -1;
    folder_ = -1;
    unnamed_ = false;
    inPlace_ = false;
    committed_ = false;
    held_.clear();
    room_ = 0;
    return result;
}

}  // namespace korvane
