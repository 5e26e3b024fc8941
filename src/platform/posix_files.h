// The save file's file operations on a POSIX system.
#pragma once

#include "core/files.h"

namespace korvane {

// Plain file descriptors as handles. Reads and writes are resumed after a
// signal and after a partial transfer; a transfer that stops early returns
// the short count.
class PosixFiles : public FileSystem {
public:
    int open(const std::string& name, OpenMode mode) override;
    int read(int handle, void* buffer, int count) override;
    int write(int handle, const void* buffer, int count) override;
    int sync(int handle) override;
    int close(int handle) override;
    int remove(const std::string& name) override;
    int rename(const std::string& from, const std::string& to) override;
};

}  // namespace korvane
