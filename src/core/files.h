// The few file operations the save file needs.
#pragma once

#include <string>

namespace korvane {

enum class OpenMode {
    Read,   // an existing file, binary
    Write,  // created or truncated, binary
};

// Every call returns a negative value on failure; read and write return the
// number of bytes moved, open a handle (0 or more).
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int open(const std::string& name, OpenMode mode) = 0;
    virtual int read(int handle, void* buffer, int count) = 0;
    virtual int write(int handle, const void* buffer, int count) = 0;
    // Forces what was written to the handle onto the disk.
    virtual int sync(int handle) = 0;
    virtual int close(int handle) = 0;
    virtual int remove(const std::string& name) = 0;
    // Replaces `to` by `from` in one step.
    virtual int rename(const std::string& from, const std::string& to) = 0;
};

}  // namespace korvane
