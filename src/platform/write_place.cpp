// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/paths.h"
#include "platform/write_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>
#include <vector>

namespace korvane {
namespace {

// More links than this in a row are a loop, as the system counts them.
constexpr int MOST_LINKS = 40;

bool underProc(const std::string& path) { return path.rfind("/proc/", 0) == 0; }

// The text of the link opened as `link`; false with errno set when it
// cannot be read.
bool readLink(int link, std::string& text) {
    text.assign(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(link, "", text.data(), text.size());
    if (length <= 0) {
        if (length == 0) errno = ENOENT;
        return false;
    }
    text.resize(static_cast<size_t>(length));
    return true;
}

// The parts of a path between its slashes, the empty ones and "." left out.
void pushParts(const std::string& path, std::vector<std::string>& parts) {
    std::vector<std::string> found;
    for (size_t at = 0; at <= path.size();) {
        const size_t slash = std::min(path.find('/', at), path.size());
        const std::string part = path.substr(at, slash - at);
        if (!part.empty() && part != ".") found.push_back(part);
        at = slash + 1;
    }
    // Kept last part first, so that the next part is taken from the back.
    parts.insert(parts.end(), found.rbegin(), found.rend());
}

}  // namespace

// The folder that the folder part of a link's text names, found from the
// folder the link stands in one part at a time, with every link on the way
// held to the same rule as the link itself: a folder that another player
// replaced by a link of his never leads a write elsewhere. Returns the
// folder opened as O_PATH, or -1 with error_ set.
int WritePlace::openFolderOf(int linkFolder, const std::string& text, int& hops) {
    int folder = text.front() == '/' ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC) : ::dup(linkFolder);
    std::vector<std::string> parts;
    pushParts(directoryOf(text), parts);
    while (folder >= 0 && !parts.empty()) {
        const std::string part = parts.back();
        parts.pop_back();
        const int next = ::openat(folder, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat entry {};
        struct stat within {};
        if (next < 0 || ::fstat(next, &entry) != 0) {
            error_ = next < 0 ? errno : EIO;
        } else if (S_ISDIR(entry.st_mode)) {
            ::close(folder);
            folder = next;
            continue;
        } else if (!S_ISLNK(entry.st_mode)) {
            error_ = ENOTDIR;
        } else if (++hops > MOST_LINKS) {
            error_ = ELOOP;
        } else if (::fstat(folder, &within) != 0 || !linkMayBeFollowed(entry.st_uid, within.st_uid)) {
            foreignLink_ = true;
            error_ = EACCES;
        } else {
            std::string inner;
            if (readLink(next, inner)) {
                ::close(next);
                if (inner.front() == '/') {
                    ::close(folder);
                    folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                }
                pushParts(inner, parts);
                continue;
            }
            error_ = errno;
        }
        if (next >= 0) ::close(next);
        ::close(folder);
        return -1;
    }
    if (folder < 0) error_ = errno;
    return folder;
}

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
    name_ = nameOf(path_);
    if (name_.empty()) {
        error_ = path_.empty() ? ENOENT : EISDIR;
        return;
    }
    // The folder part of the name as given is the kernel's, as for any program.
    folder_ = ::open(directoryOf(path_).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        error_ = errno;
        return;
    }
    for (int hops = 0; hops <= MOST_LINKS; ++hops) {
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
        std::string target;
        const bool read = readLink(link, target);
        ::close(link);
        if (!read) {
            error_ = errno;
            return;
        }
        path_ = target.front() == '/' ? target : directoryOf(path_) + "/" + target;
        linked_ = true;
        name_ = nameOf(target);
        if (name_.empty() || name_ == "." || name_ == "..") {
            error_ = EISDIR;
            return;
        }
        const int next = openFolderOf(folder_, target, hops);
        ::close(folder_);
        folder_ = next;
        if (folder_ < 0) return;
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
