// SPDX-License-Identifier: GPL-3.0-or-later
// The save file's file operations on a POSIX system.
#pragma once

#include <map>
#include <string>

#include "core/files.h"
#include "platform/safe_replace.h"

namespace korvane {

// Plain file descriptors as handles. Reads and writes are resumed after a
// signal and after a partial transfer; a transfer that stops early returns
// the short count, and so does a write that finds the disk full or the file
// size limit reached.
//
// Only regular files are read or replaced: a directory, a pipe or a device
// under the save file's name fails to open, so that nothing waits on it.
//
// A replacement is a SafeReplace (see there: links of other players refused,
// the old file whole until the new one is complete, owner and attributes
// kept, two saves at the same moment under one lock). A file that has no
// write bit at all counts as protected, also for root.
class PosixFiles : public FileSystem {
public:
    PosixFiles() = default;
    ~PosixFiles() override;
    PosixFiles(const PosixFiles&) = delete;
    PosixFiles& operator=(const PosixFiles&) = delete;

    int open(const std::string& name, OpenMode mode) override;
    int read(int handle, void* buffer, int count) override;
    int write(int handle, const void* buffer, int count) override;
    int sync(int handle) override;
    int commit(int handle) override;
    int close(int handle) override;
    int remove(const std::string& name) override;

    // Removes the temporary files that saves under this name left behind
    // when they were cut off, and only those (see removeLeftovers of
    // safe_replace.h). A save does the same before it begins.
    void removeLeftovers(const std::string& name);

private:
    int openReadable(const std::string& name);
    int openReplacement(const std::string& name);

    std::map<int, SafeReplace> replacements_;
};

}  // namespace korvane
