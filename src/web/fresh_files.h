// SPDX-License-Identifier: GPL-3.0-or-later
// Files read as the browser's storage holds them now.
#pragma once

#include <functional>
#include <string>

#include "core/files.h"

namespace korvane {

// Brings the page's copy of a file up to what the browser's storage holds
// now (another tab of the page, or an upload, may have stored a newer one).
using RefreshFile = std::function<void(const std::string& name)>;

// The page's files, with the storage read anew before every file is opened
// for reading: a load takes the save as it is stored at that moment, not as
// it was when the page was opened. Every other call goes through untouched.
class FreshFiles : public FileSystem {
public:
    FreshFiles(FileSystem& files, RefreshFile refresh) : files_(files), refresh_(std::move(refresh)) {}

    int open(const std::string& name, OpenMode mode) override {
        if (mode == OpenMode::Read) refresh_(name);
        return files_.open(name, mode);
    }
    int read(int handle, void* buffer, int count) override { return files_.read(handle, buffer, count); }
    int write(int handle, const void* buffer, int count) override { return files_.write(handle, buffer, count); }
    int sync(int handle) override { return files_.sync(handle); }
    int commit(int handle) override { return files_.commit(handle); }
    int close(int handle) override { return files_.close(handle); }
    int remove(const std::string& name) override { return files_.remove(name); }

private:
    FileSystem& files_;
    RefreshFile refresh_;
};

}  // namespace korvane
