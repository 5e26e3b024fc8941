// SPDX-License-Identifier: GPL-3.0-or-later
// Real files through the C library, for the writer of the test across byte
// orders, which is built for another machine without the platform layer.
#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "core/files.h"

namespace korvane::test {

// A replacement is written to the name with ".neu" appended and renamed on commit.
class StdioFiles : public FileSystem {
public:
    ~StdioFiles() override;
    int open(const std::string& name, OpenMode mode) override;
    int read(int handle, void* buffer, int count) override;
    int write(int handle, const void* buffer, int count) override;
    int sync(int handle) override;
    int commit(int handle) override;
    int close(int handle) override;
    int remove(const std::string& name) override;

private:
    struct OpenFile {
        std::FILE* file;
        std::string name;  // for a replacement, the file it takes the place of
    };
    std::map<int, OpenFile> open_;
    int nextHandle_ = 3;
};

}  // namespace korvane::test
