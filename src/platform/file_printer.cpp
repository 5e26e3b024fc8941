#include "platform/file_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace korvane {
namespace {

constexpr size_t BUFFER_SIZE = 4096;

// The directory part of a path, "." for a bare name.
std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// False when a printer file on a disk can take no byte: the disk is full.
// A device or a pipe has no disk behind it and always has room.
bool hasRoom(int fd) {
    struct stat file {};
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) return true;
    struct statvfs disk {};
    return ::fstatvfs(fd, &disk) != 0 || disk.f_bavail > 0;
}

}  // namespace

FilePrinter::FilePrinter(std::string path) : path_(std::move(path)) { pending_.reserve(BUFFER_SIZE); }

FilePrinter::~FilePrinter() {
    flush();
    if (fd_ >= 0) ::close(fd_);
}

void FilePrinter::send(uint8_t byte) {
    if (fd_ < 0) {
        // Opening never waits (a pipe nobody reads refuses at once); the
        // writes then wait for the device as a printer port does.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd_ < 0) return;  // dropped; the next byte tries again
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    }
    pending_.push_back(byte);
    if (pending_.size() >= BUFFER_SIZE) flush();
}

void FilePrinter::flush() {
    size_t done = 0;
    while (fd_ >= 0 && done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The device refuses the bytes: drop them and open afresh next time.
            ::close(fd_);
            fd_ = -1;
            break;
        }
        done += static_cast<size_t>(n);
    }
    pending_.clear();
}

bool FilePrinter::ready() {
    // Without O_CREAT, so that asking leaves no file behind; without
    // blocking, so that a pipe nobody reads counts as off line.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        const bool room = hasRoom(fd);
        ::close(fd);
        return room;
    }
    if (errno != ENOENT) return false;
    // No file yet: ready when it can be created. A link to a device that
    // is not there is a printer that is not there.
    struct stat link {};
    if (::lstat(path_.c_str(), &link) == 0) return false;
    const std::string directory = directoryOf(path_);
    struct statvfs disk {};
    if (::statvfs(directory.c_str(), &disk) == 0 && disk.f_bavail == 0) return false;
    return ::access(directory.c_str(), W_OK | X_OK) == 0;
}

}  // namespace korvane
