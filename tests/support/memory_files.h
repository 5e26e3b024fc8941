// SPDX-License-Identifier: GPL-3.0-or-later
// Files in memory for tests, any call of which can be made to fail.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/files.h"

namespace korvane::test {

enum class FileCall { Open, Read, Write, Sync, Commit, Close, Remove };

class MemoryFiles : public FileSystem {
public:
    std::map<std::string, std::string> files;  // name -> contents
    std::vector<std::string> directories;      // names that are directories
    std::vector<std::string> writeProtected;   // files that may be read but not replaced

    // Makes the nth call (counted from 1 since this rule was set) of a kind
    // return `result` instead of doing its work. For Read and Write a result
    // that is not negative moves that many bytes (a short read or write).
    void failCall(FileCall call, int nth, int result);
    // Makes every write after `bytes` bytes in all have been written short: a full disk.
    void diskSpace(int bytes) { spaceLeft_ = bytes; }
    // How often each kind of call was made.
    int calls(FileCall call) const;
    // Handles still open.
    int openHandles() const { return static_cast<int>(open_.size()); }

    int open(const std::string& name, OpenMode mode) override;
    int read(int handle, void* buffer, int count) override;
    int write(int handle, const void* buffer, int count) override;
    int sync(int handle) override;
    int commit(int handle) override;
    int close(int handle) override;
    int remove(const std::string& name) override;

private:
    struct OpenFile {
        std::string name;
        OpenMode mode;
        size_t position = 0;
        std::string replacement;  // what a replacement holds until it is committed
    };
    struct Rule {
        FileCall call;
        int nth;
        int result;
    };
    // The injected result of this call, if a rule hits it.
    std::optional<int> injected(FileCall call);

    std::map<int, OpenFile> open_;
    std::vector<Rule> rules_;
    std::map<FileCall, int> counts_;
    std::optional<int> spaceLeft_;
    int nextHandle_ = 3;
};

}  // namespace korvane::test
