// SPDX-License-Identifier: GPL-3.0-or-later
#include "endian/stdio_files.h"

#include <unistd.h>

namespace korvane::test {
namespace {

// Keeps open C streams in a map under integer handles and reports failures as -1. A file opened
// for writing goes to a temporary name; commit renames it to the real one, and close deletes it if
// no commit came first. The stored name is the shared mark: it is empty for a reader and after a
// commit.
std::string temporaryFor(const std::string& name) { return name + ".neu"; }

}  // namespace

// close erases the entry, so the loop takes the first one anew each time instead of holding an
// iterator.
StdioFiles::~StdioFiles() {
    while (!open_.empty()) close(open_.begin()->first);
}

int StdioFiles::open(const std::string& name, OpenMode mode) {
    const bool reading = mode == OpenMode::Read;
    std::FILE* file = std::fopen(reading ? name.c_str() : temporaryFor(name).c_str(), reading ? "rb" : "wb");
    if (file == nullptr) return -1;
    open_[nextHandle_] = {file, reading ? std::string() : name};
    return nextHandle_++;
}

int StdioFiles::read(int handle, void* buffer, int count) {
    const auto it = open_.find(handle);
    if (it == open_.end() || count < 0) return -1;
    const size_t moved = std::fread(buffer, 1, static_cast<size_t>(count), it->second.file);
    return std::ferror(it->second.file) != 0 ? -1 : static_cast<int>(moved);
}

int StdioFiles::write(int handle, const void* buffer, int count) {
    const auto it = open_.find(handle);
    if (it == open_.end() || count < 0) return -1;
    const size_t moved = std::fwrite(buffer, 1, static_cast<size_t>(count), it->second.file);
    return std::ferror(it->second.file) != 0 ? -1 : static_cast<int>(moved);
}

// fflush must come first: fsync covers only what has left the stream's own buffer.
int StdioFiles::sync(int handle) {
    const auto it = open_.find(handle);
    if (it == open_.end() || std::fflush(it->second.file) != 0) return -1;
    return ::fsync(fileno(it->second.file)) == 0 ? 0 : -1;
}

// Does not flush, so sync has to come before it if the renamed file is to be complete at once. A
// reader or a second commit gets -1.
int StdioFiles::commit(int handle) {
    const auto it = open_.find(handle);
    if (it == open_.end() || it->second.name.empty()) return -1;
    if (std::rename(temporaryFor(it->second.name).c_str(), it->second.name.c_str()) != 0) return -1;
    it->second.name.clear();
    return 0;
}

int StdioFiles::close(int handle) {
    const auto it = open_.find(handle);
    if (it == open_.end()) return -1;
    const int result = std::fclose(it->second.file);
    // A replacement closed without commit is dropped.
    if (!it->second.name.empty()) std::remove(temporaryFor(it->second.name).c_str());
    // The entry goes even if fclose failed, since the stream can't be used after that.
    open_.erase(it);
    return result == 0 ? 0 : -1;
}

int StdioFiles::remove(const std::string& name) { return std::remove(name.c_str()) == 0 ? 0 : -1; }

}  // namespace korvane::test
