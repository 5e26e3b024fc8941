// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "core/paths.h"
#include "core/transfer.h"
#include "platform/safe_replace.h"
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
    const WritePlace place(target_);
    if (place.foreignLink()) {
        // As the kernel refuses such a link in a sticky folder, here in any.
        error_ = "Die symbolische Verknüpfung gehört einem anderen Benutzer";
        return;
    }
    if (!place.ok()) {
        fail(place.error());
        return;
    }
    path_ = place.path();
    struct stat existing {};
    const bool exists = place.standsForOpenFile() || standsForOpenFile(path_)
                            ? ::stat(path_.c_str(), &existing) == 0
                            : ::fstatat(place.folder(), place.name().c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISLNK(existing.st_mode)) {
        fail(ELOOP);  // a link put there since its links were followed
        return;
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        fail(EISDIR);
        return;
    }
    // A pipe that another user put under the name would keep prnconv
    // waiting for his reader, and get the output: refused by the rule for
    // links, as the kernel refuses such a pipe in a sticky folder.
    struct stat folder {};
    if (exists && S_ISFIFO(existing.st_mode) && !place.standsForOpenFile() &&
        (::fstat(place.folder(), &folder) != 0 || !linkMayBeFollowed(existing.st_uid, folder.st_uid))) {
        error_ = "Die Pipe gehört einem anderen Benutzer";
        return;
    }
    // /dev/stdout and its kin stand for a file already open: they are
    // written as they are, never replaced.
    if (exists && (S_ISFIFO(existing.st_mode) || S_ISCHR(existing.st_mode) || standsForOpenFile(path_))) {
        const int truncate = S_ISREG(existing.st_mode) ? O_TRUNC : 0;
        fd_ = place.open(O_WRONLY | O_NOCTTY | truncate);
        if (fd_ < 0) fail(errno);
        direct_ = true;
        return;
    }
    if (path_.empty() || path_.back() == '/') {
        fail(EISDIR);
        return;
    }
    // Replaced as the game replaces its save, except that root may replace
    // a file without write bits, as he may write into it: a file the user
    // may not write stays as it is, and one written again keeps its owner,
    // its rights and its access list (order sheets kept private stay so).
    ReplaceRules rules;
    rules.protectFilesWithoutWriteBits = false;
    if (replacement_.begin(target_, rules) < 0) {
        fail(errno);
        return;
    }
    // Named all along where the system has no unnamed files: a signal that
    // ends the run takes it away.
    const std::string named = replacement_.temporaryPath();
    if (!named.empty()) {
        setSignalTemporary(named);
        signalTemporarySet_ = true;
    }
}

OutputFile::~OutputFile() {
    if (direct_ && fd_ >= 0 && fd_ != STDOUT_FILENO) ::close(fd_);
    replacement_.close();
    if (signalTemporarySet_) clearSignalTemporary();
}

void OutputFile::fail(int errorNumber) {
    if (error_.empty()) error_ = systemErrorText(errorNumber);
}

bool OutputFile::writable() const { return ok() && (direct_ ? fd_ >= 0 : replacement_.open()); }

bool OutputFile::write(const void* data, std::size_t size) {
    if (!writable()) return false;
    constexpr std::size_t BUFFER_SIZE = std::size_t{1} << 16;
    buffer_.append(static_cast<const char*>(data), size);
    return buffer_.size() < BUFFER_SIZE || flush();
}

bool OutputFile::flush() {
    const Transfer transfer =
        direct_ ? transferAll(buffer_.size(),
                              [&](std::size_t at, std::size_t left) { return ::write(fd_, buffer_.data() + at, left); })
                : replacement_.write(buffer_.data(), buffer_.size());
    if (transfer.done < buffer_.size()) {
        // A device that takes nothing more is an output that cannot be written.
        fail(transfer.error != 0 ? transfer.error : EIO);
        return false;
    }
    buffer_.clear();
    return true;
}

bool OutputFile::commit() {
    if (!writable() || !flush()) return false;
    if (direct_) {
        if (fd_ != STDOUT_FILENO) {
            const int result = ::close(fd_);
            fd_ = -1;
            if (result != 0) fail(errno);
        }
        return ok();
    }
    if (replacement_.sync() != 0) {
        fail(errno);
        return false;
    }
    // The signals that end a run wait while the output takes its place (and
    // has a name for a moment): the run ends only with the output whole or
    // not there, and no temporary file is left behind.
    sigset_t ending;
    sigset_t before;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&ending, signal);
    ::sigprocmask(SIG_BLOCK, &ending, &before);
    const int committed = replacement_.commit();
    const int error = errno;
    if (signalTemporarySet_) clearSignalTemporary();
    signalTemporarySet_ = false;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (committed != 0) {
        fail(error);
        return false;
    }
    // Synced and in its place: closing cannot lose it any more.
    replacement_.close();
    return true;
}

}  // namespace korvane::prnconv
