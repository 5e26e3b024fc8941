// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/paths.h"
#include "platform/write_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>


namespace korvane {
namespace {

// More links than this in a row are a loop, as the system counts them.
constexpr int MOST_LINKS = 40;

bool underProc(const std::string& path) { return path.rfind("/proc/", 0) == 0; }

}  // namespace

bool linkMayBeFollowed(uid_t linkOwner, uid_t folderOwner) {
    return linkOwner == ::geteuid() || linkOwner == folderOwner;
}

WritePlace::WritePlace(const std::string& path) : path_(path) { follow(); }

WritePlace::~WritePlace() {
    if (folder_ >= 0) ::close(folder_);
}

WritePlace::WritePlace(WritePlace&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      path_(std::move(other.path_)),
      name_(std::move(other.name_)),
      error_(other.error_),
      foreignLink_(other.foreignLink_),
      linked_(other.linked_),
      openFile_(other.openFile_) {}

WritePlace& WritePlace::operator=(WritePlace&& other) noexcept {
    if (this != &other) {
        if (folder_ >= 0) ::close(folder_);
        folder_ = std::exchange(other.folder_, -1);
        path_ = std::move(other.path_);
        name_ = std::move(other.name_);
        error_ = other.error_;
        foreignLink_ = other.foreignLink_;
        linked_ = other.linked_;
        openFile_ = other.openFile_;
    }
    return *this;
}

// One link at a time: the link itself is opened (not what it points to), so
// that its owner and its text are read from the same link even if the name
// is given to another one in between.
void WritePlace::follow() {
    for (int hop = 0; hop <= MOST_LINKS; ++hop) {
        if (folder_ >= 0) ::close(folder_);
        name_ = nameOf(path_);
        if (name_.empty()) {
            error_ = path_.empty() ? ENOENT : EISDIR;
            return;
        }
        folder_ = ::open(directoryOf(path_).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_ < 0) {
            error_ = errno;
            return;
        }
        const int link = ::openat(folder_, name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (link < 0) return;  // not there yet: it is made under this name
        struct stat entry {};
        struct stat folder {};
        if (::fstat(link, &entry) != 0 || !S_ISLNK(entry.st_mode)) {
            ::close(link);
            return;
        }
        if (underProc(path_)) {
            // The links of /proc stand for open files, not for names.
            ::close(link);
            openFile_ = true;
            return;
        }
        if (::fstat(folder_, &folder) != 0 || !linkMayBeFollowed(entry.st_uid, folder.st_uid)) {
            ::close(link);
            foreignLink_ = true;
            error_ = EACCES;
            return;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlinkat(link, "", target.data(), target.size());
        ::close(link);
        if (length <= 0) {
            error_ = length == 0 ? ENOENT : errno;
            return;
        }
        target.resize(static_cast<size_t>(length));
        path_ = target.front() == '/' ? target : directoryOf(path_) + "/" + target;
        linked_ = true;
    }
    error_ = ELOOP;
}

int WritePlace::open(int flags, mode_t mode) const {
    if (!ok()) {
        errno = error_;
        return -1;
    }
    if (openFile_) return ::open(path_.c_str(), flags | O_CLOEXEC, mode);
    int fd;
    do {
        fd = ::openat(folder_, name_.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace korvane
