#include "platform/posix_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace korvane {

int PosixFiles::open(const std::string& name, OpenMode mode) {
    const int flags = mode == OpenMode::Read ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
    int fd;
    do {
        fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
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
    int done = 0;
    while (done < count) {
        const ssize_t n = ::write(handle, bytes + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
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

// No retry on EINTR: on Linux the descriptor is already released then.
int PosixFiles::close(int handle) { return ::close(handle); }

int PosixFiles::remove(const std::string& name) { return ::unlink(name.c_str()); }

int PosixFiles::rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }

}  // namespace korvane
