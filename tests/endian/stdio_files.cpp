#include "endian/stdio_files.h"

#include <unistd.h>

namespace korvane::test {

StdioFiles::~StdioFiles() {
    for (auto& [handle, file] : open_) std::fclose(file);
}

int StdioFiles::open(const std::string& name, OpenMode mode) {
    std::FILE* file = std::fopen(name.c_str(), mode == OpenMode::Read ? "rb" : "wb");
    if (file == nullptr) return -1;
    open_[nextHandle_] = file;
    return nextHandle_++;
}

int StdioFiles::read(int handle, void* buffer, int count) {
    const auto it = open_.find(handle);
    if (it == open_.end() || count < 0) return -1;
    const size_t moved = std::fread(buffer, 1, static_cast<size_t>(count), it->second);
    return std::ferror(it->second) != 0 ? -1 : static_cast<int>(moved);
}

int StdioFiles::write(int handle, const void* buffer, int count) {
    const auto it = open_.find(handle);
    if (it == open_.end() || count < 0) return -1;
    const size_t moved = std::fwrite(buffer, 1, static_cast<size_t>(count), it->second);
    return std::ferror(it->second) != 0 ? -1 : static_cast<int>(moved);
}

int StdioFiles::sync(int handle) {
    const auto it = open_.find(handle);
    if (it == open_.end() || std::fflush(it->second) != 0) return -1;
    return ::fsync(fileno(it->second)) == 0 ? 0 : -1;
}

int StdioFiles::close(int handle) {
    const auto it = open_.find(handle);
    if (it == open_.end()) return -1;
    const int result = std::fclose(it->second);
    open_.erase(it);
    return result == 0 ? 0 : -1;
}

int StdioFiles::remove(const std::string& name) { return std::remove(name.c_str()) == 0 ? 0 : -1; }

int StdioFiles::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : -1;
}

}  // namespace korvane::test
