// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <vector>

#include "core/paths.h"
#include "core/transfer.h"
#include "platform/write_place.h"
#include "prnconv/system_error.h"

namespace korvane::prnconv {

namespace {

// The name of the one named temporary file of this run, for the signal
// handler; empty while there is none.
char gTemporary[PATH_MAX + 1];

void setSignalTemporary(const std::string& name) {
    if (name.size() > PATH_MAX) return;
    std::memcpy(gTemporary, name.c_str(), name.size() + 1);
}

void clearSignalTemporary() { gTemporary[0] = '\0'; }

void removeAndRaise(int signal) {
    if (gTemporary[0] != '\0') ::unlink(gTemporary);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

bool standsForOpenFile(const std::string& path) { return path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0; }

}  // namespace

std::string writtenPath(const std::string& target) {
    if (target == "-" || standsForOpenFile(target)) return target;
    const WritePlace place(target);
    return place.error() == ELOOP ? std::string() : place.path();
}

void removeOutputOnSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        struct sigaction action {};
        action.sa_handler = removeAndRaise;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
    // Past the file size limit a write fails with EFBIG and is reported.
    ::signal(SIGXFSZ, SIG_IGN);
}

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
    if (toStandardOutput()) {
        fd_ = STDOUT_FILENO;
        direct_ = true;
        return;
    }
    place_ = WritePlace(target_);
    if (place_.foreignLink()) {
        // As the kernel refuses such a link in a sticky folder, here in any.
        error_ = "Die symbolische Verknüpfung gehört einem anderen Benutzer";
        return;
    }
    if (!place_.ok()) {
        fail(place_.error());
        return;
    }
    path_ = place_.path();
    struct stat existing {};
    const bool exists = place_.standsForOpenFile() || standsForOpenFile(path_)
                            ? ::stat(path_.c_str(), &existing) == 0
                            : ::fstatat(place_.folder(), place_.name().c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISLNK(existing.st_mode)) {
        fail(ELOOP);  // a link put there since its links were followed
        return;
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        fail(EISDIR);
        return;
    }
    // /dev/stdout and its kin stand for a file already open: they are
    // written as they are, never replaced.
    if (exists && (S_ISFIFO(existing.st_mode) || S_ISCHR(existing.st_mode) || standsForOpenFile(path_))) {
        const int truncate = S_ISREG(existing.st_mode) ? O_TRUNC : 0;
        fd_ = place_.open(O_WRONLY | O_NOCTTY | truncate);
        if (fd_ < 0) fail(errno);
        direct_ = true;
        return;
    }
    if (path_.empty() || path_.back() == '/') {
        fail(EISDIR);
        return;
    }
    // The rename would replace a file the user may not write; it stays as
    // it is, as a write into it would leave it (root may write any file).
    if (exists && ::faccessat(place_.folder(), place_.name().c_str(), W_OK, AT_EACCESS) != 0) {
        fail(errno);
        return;
    }
    const std::string directory = directoryOf(path_);
    // An unnamed file leaves nothing behind whatever ends the run; it needs
    // /proc to get its name on commit.
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd_ = ::openat(place_.folder(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            unnamed_ = true;
            keepRightsOf(exists ? &existing : nullptr);
            return;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            fail(errno);
            return;
        }
    }
    // mkstemp creates the file exclusively, never through an existing link.
    std::string pattern = directory + "/." + nameOf(path_) + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        fail(errno);
        return;
    }
    temporary_ = name.data();
    setSignalTemporary(temporary_);
    keepRightsOf(exists ? &existing : nullptr);
}

void OutputFile::keepRightsOf(const struct stat* existing) {
    // A file written again keeps its rights (order sheets kept private stay
    // so); a new one gets the usual rights of a new file.
    mode_t mode = 0;
    if (existing != nullptr && S_ISREG(existing->st_mode)) {
        mode = existing->st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd_, mode) != 0) fail(errno);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0 && fd_ != STDOUT_FILENO) ::close(fd_);
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        clearSignalTemporary();
    }
}

void OutputFile::fail(int errorNumber) {
    if (error_.empty()) error_ = systemErrorText(errorNumber);
}

bool OutputFile::write(const void* data, std::size_t size) {
    if (!ok() || fd_ < 0) return false;
    constexpr std::size_t BUFFER_SIZE = std::size_t{1} << 16;
    buffer_.append(static_cast<const char*>(data), size);
    return buffer_.size() < BUFFER_SIZE || flush();
}

bool OutputFile::flush() {
    const Transfer transfer = transferAll(
        buffer_.size(), [&](std::size_t at, std::size_t left) { return ::write(fd_, buffer_.data() + at, left); });
    if (transfer.done < buffer_.size()) {
        // A device that takes nothing more is an output that cannot be written.
        fail(transfer.error != 0 ? transfer.error : EIO);
        return false;
    }
    buffer_.clear();
    return true;
}

bool OutputFile::commit() {
    if (!ok() || fd_ < 0 || !flush()) return false;
    if (direct_) {
        if (fd_ != STDOUT_FILENO) {
            const int result = ::close(fd_);
            fd_ = -1;
            if (result != 0) fail(errno);
        }
        return ok();
    }
    if (::fsync(fd_) != 0) fail(errno);
    if (unnamed_ && ok()) {
        const std::string descriptor = "/proc/self/fd/" + std::to_string(fd_);
        const std::string base = directoryOf(path_) + "/." + nameOf(path_) + ".tmp-" + std::to_string(::getpid());
        for (int attempt = 0; attempt < 100 && temporary_.empty(); ++attempt) {
            const std::string name = base + "-" + std::to_string(attempt);
            setSignalTemporary(name);
            if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                temporary_ = name;
            } else if (errno != EEXIST) {
                fail(errno);
                break;
            }
        }
        if (temporary_.empty()) {
            clearSignalTemporary();
            fail(EEXIST);
        }
    }
    if (::close(fd_) != 0) fail(errno);
    fd_ = -1;
    if (!ok()) return false;
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        fail(errno);
        return false;
    }
    temporary_.clear();
    clearSignalTemporary();
    return true;
}

}  // namespace korvane::prnconv
