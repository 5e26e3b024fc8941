// SPDX-License-Identifier: GPL-3.0-or-later
// The few file operations the save file needs.
#pragma once

#include <string>

namespace korvane {

enum class OpenMode {
    Read,  // an existing file, binary
    // The file's replacement, binary: the bytes written go to a new file that
    // takes the file's place only on commit; until then the file stays as it was.
    Replace,
};

// Every call returns a negative value on failure; read and write return the
// number of bytes moved (a short count when the disk is full), open a handle
// (0 or more).
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int open(const std::string& name, OpenMode mode) = 0;
    virtual int read(int handle, void* buffer, int count) = 0;
    virtual int write(int handle, const void* buffer, int count) = 0;
    // Forces what was written to the handle onto the disk.
    virtual int sync(int handle) = 0;
    // Puts a complete replacement in the place of its file in one step. A
    // replacement that is closed without commit is dropped.
    virtual int commit(int handle) = 0;
    virtual int close(int handle) = 0;
    virtual int remove(const std::string& name) = 0;
};

}  // namespace korvane
