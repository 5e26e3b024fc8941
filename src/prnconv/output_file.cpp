// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace korvane::prnconv {

namespace {

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
    if (toStandardOutput()) {
        fd_ = STDOUT_FILENO;
        return;
    }
    // mkstemp creates the file exclusively with mode 0600, never through an existing link.
    std::string pattern = directoryOf(target_) + "/." + target_.substr(target_.rfind('/') + 1) + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkstemp(name.data());
    if (fd_ < 0) {
        fail("Die Datei kann nicht angelegt werden", errno);
        return;
    }
    temporary_ = name.data();
    // The finished file gets the usual rights of a new file, as if written directly.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd_, 0666 & ~mask) != 0) fail("Die Rechte der Datei lassen sich nicht setzen", errno);
}

OutputFile::~OutputFile() {
    if (!temporary_.empty()) {
        if (fd_ >= 0) close(fd_);
        unlink(temporary_.c_str());
    }
}

void OutputFile::fail(const std::string& what, int errorNumber) {
    if (!error_.empty()) return;
    error_ = what;
    if (errorNumber != 0) error_ += std::string(": ") + std::strerror(errorNumber);
}

bool OutputFile::write(const void* data, std::size_t size) {
    if (!ok() || fd_ < 0) return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            fail("Fehler beim Schreiben", errno);
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool OutputFile::commit() {
    if (!ok()) return false;
    if (toStandardOutput()) return true;
    if (fsync(fd_) != 0) fail("Fehler beim Schreiben", errno);
    if (close(fd_) != 0) fail("Fehler beim Schreiben", errno);
    fd_ = -1;
    if (!ok()) return false;
    if (rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail("Die Datei kann nicht geschrieben werden", errno);
        return false;
    }
    temporary_.clear();
    return true;
}

}  // namespace korvane::prnconv
