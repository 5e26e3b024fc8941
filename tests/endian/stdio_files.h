// Real files through the C library, for the writer of the test across byte
// orders, which is built for another machine without the platform layer.
#pragma once

#include <cstdio>
#include <map>

#include "core/files.h"

namespace korvane::test {

class StdioFiles : public FileSystem {
public:
    ~StdioFiles() override;
    int open(const std::string& name, OpenMode mode) override;
    int read(int handle, void* buffer, int count) override;
    int write(int handle, const void* buffer, int count) override;
    int sync(int handle) override;
    int close(int handle) override;
    int remove(const std::string& name) override;
    int rename(const std::string& from, const std::string& to) override;

private:
    std::map<int, std::FILE*> open_;
    int nextHandle_ = 3;
};

}  // namespace korvane::test
