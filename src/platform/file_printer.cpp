// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/paths.h"
#include "platform/file_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include "platform/terminal_signals.h"
#include "platform/write_place.h"

namespace korvane {
namespace {

constexpr size_t BUFFER_SIZE = 4096;
// The longest single wait for the device, so that a signal noted in between
// is seen in time.
constexpr int WAIT_SLICE_MS = 100;

// False when a printer file on a disk can take no byte: the disk is full.
// A device or a pipe has no disk behind it and always has room.
bool hasRoom(int fd) {
    struct stat file {};
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) return true;
    struct statvfs disk {};
    return ::fstatvfs(fd, &disk) != 0 || disk.f_bavail > 0;
}

}  // namespace

FilePrinter::FilePrinter(std::string path, int patienceMs) : path_(std::move(path)), patienceMs_(patienceMs) {
    pending_.reserve(BUFFER_SIZE);
}

FilePrinter::~FilePrinter() {
    flush();
    closeDevice();
}

void FilePrinter::closeDevice() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool FilePrinter::nameStillLeadsHere() const {
    struct stat byName {};
    struct stat open {};
    return ::stat(path_.c_str(), &byName) == 0 && ::fstat(fd_, &open) == 0 && byName.st_dev == open.st_dev &&
           byName.st_ino == open.st_ino;
}

void FilePrinter::send(uint8_t byte) {
    if (!nameChecked_) {
        nameChecked_ = true;
        if (fd_ >= 0 && !nameStillLeadsHere()) closeDevice();
    }
    // A printout is printed whole or not at all: after a loss its rest
    // is dropped too.
    if (lost_) return;
    if (fd_ < 0) {
        // Neither opening nor writing ever blocks (a pipe nobody reads
        // refuses at once); a busy device is waited for in flush.
        // A link of another user under the printer's name is a printer
        // that is not there: nothing is written through it.
        fd_ = WritePlace(path_).open(O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK, 0666);
        if (fd_ < 0) {
            lost_ = true;  // dropped with the rest of this printout; the next printout tries again
            return;
        }
    }
    if (!startNoted_) {
        startNoted_ = true;
        struct stat file {};
        if (::fstat(fd_, &file) == 0 && S_ISREG(file.st_mode)) printoutStart_ = file.st_size;
    }
    pending_.push_back(byte);
    if (pending_.size() >= BUFFER_SIZE) writePending();
}

bool FilePrinter::waitForDevice(int& patienceLeftMs) {
    using Clock = std::chrono::steady_clock;
    bool told = false;
    while (patienceLeftMs > 0 && pendingEndSignal() == 0) {
        // After the first slice in vain the players are told; a printer
        // that is only slow never makes them read it.
        if (!told && patienceLeftMs < patienceMs_) {
            told = true;
            tellStalled();
        }
        pollfd device{fd_, POLLOUT, 0};
        const int slice = std::min(WAIT_SLICE_MS, patienceLeftMs);
        const auto start = Clock::now();
        const int ready = ::poll(&device, 1, slice);
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        patienceLeftMs -= std::max<int>(1, static_cast<int>(waited));
        if (ready > 0) return true;  // writable, or an error the next write reports
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

bool FilePrinter::flush() {
    writePending();
    nameChecked_ = false;
    startNoted_ = false;
    printoutStart_ = -1;
    const bool whole = !lost_;
    lost_ = false;
    return whole;
}

void FilePrinter::takeBackPrintout() {
    if (fd_ < 0 || printoutStart_ < 0) return;
    // Should the file refuse even this, the part written stays; nothing
    // more can be done about it here.
    const int refused = ::ftruncate(fd_, static_cast<off_t>(printoutStart_));
    static_cast<void>(refused);
}

void FilePrinter::writePending() {
    size_t done = 0;
    int patienceLeftMs = patienceMs_;
    while (fd_ >= 0 && done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            stalled_ = false;
            patienceLeftMs = patienceMs_;
            continue;
        }
        if (n < 0 && errno == EINTR && pendingEndSignal() == 0) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A busy printer: waited for, unless it has already kept the
            // game waiting in vain or the player is ending the program.
            if (!stalled_ && waitForDevice(patienceLeftMs)) continue;
            stalled_ = pendingEndSignal() == 0;
            lost_ = true;
            break;  // this printout is lost
        }
        // The device refuses the bytes (its reader left, no room, the file
        // size limit, a signal that ends the program): drop them, take the
        // part written out of a printer file again, and open afresh next
        // time.
        takeBackPrintout();
        closeDevice();
        lost_ = true;
        break;
    }
    pending_.clear();
}

bool FilePrinter::ready() {
    // A printer given up on that still takes nothing is off line.
    if (fd_ >= 0 && stalled_) {
        pollfd device{fd_, POLLOUT, 0};
        if (::poll(&device, 1, 0) == 0) return false;
    }
    // Without O_CREAT, so that asking leaves no file behind; without
    // blocking, so that a pipe nobody reads counts as off line. A link of
    // another user under the name is not followed: no printer.
    const WritePlace place(path_);
    const int fd = place.open(O_WRONLY | O_APPEND | O_NONBLOCK);
    if (fd >= 0) {
        const bool room = hasRoom(fd);
        ::close(fd);
        return room;
    }
    if (errno != ENOENT) return false;
    // No file yet: ready when it can be created. A link to a device that
    // is not there is a printer that is not there.
    if (place.linked()) return false;
    const std::string directory = directoryOf(path_);
    // A folder deleted under the running game (its working directory, say)
    // still answers, but no file can be made in it any more.
    struct stat folder {};
    if (::stat(directory.c_str(), &folder) != 0 || folder.st_nlink == 0) return false;
    struct statvfs disk {};
    if (::statvfs(directory.c_str(), &disk) == 0 && disk.f_bavail == 0) return false;
    return ::access(directory.c_str(), W_OK | X_OK) == 0;
}

}  // namespace korvane
