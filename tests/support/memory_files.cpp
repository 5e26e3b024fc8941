// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/memory_files.h"

#include <algorithm>
#include <cstring>

namespace korvane::test {
namespace {

// Keeps whole files as strings in a map and hands out numbered handles to them. Each file
// operation goes through injected(), which counts the call and may supply a scripted result. A
// replacement gathers in its handle's own buffer and reaches the map only at commit, so a close
// without a commit leaves the old contents as they were.
bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void MemoryFiles::failCall(FileCall call, int nth, int result) {
    // The counts run from construction, so the relative number is turned into an absolute one:
    // after 2 reads, nth 1 is stored as 3.
    rules_.push_back({call, nth + counts_[call], result});
}

int MemoryFiles::calls(FileCall call) const {
    const auto it = counts_.find(call);
    return it == counts_.end() ? 0 : it->second;
}

std::optional<int> MemoryFiles::injected(FileCall call) {
    const int count = ++counts_[call];
    // If two rules name the same call, the one set first wins.
    for (const Rule& rule : rules_) {
        if (rule.call == call && rule.nth == count) return rule.result;
    }
    return std::nullopt;
}

int MemoryFiles::open(const std::string& name, OpenMode mode) {
    if (auto result = injected(FileCall::Open)) return *result;
    if (contains(directories, name)) return -1;
    if (mode == OpenMode::Read && files.find(name) == files.end()) return -1;
    if (mode == OpenMode::Replace && contains(writeProtected, name)) return -1;
    const int handle = nextHandle_++;
    open_[handle] = OpenFile{name, mode, 0, {}};
    return handle;
}

int MemoryFiles::read(int handle, void* buffer, int count) {
    // Asked before the handle is checked, so a call on a bad handle is counted too, yet it still
    // returns -1 whatever the rule says.
    auto injectedResult = injected(FileCall::Read);
    const auto it = open_.find(handle);
    if (it == open_.end() || it->second.mode != OpenMode::Read || count < 0) return -1;
    if (injectedResult && *injectedResult < 0) return *injectedResult;
    const std::string& data = files[it->second.name];
    size_t available = data.size() > it->second.position ? data.size() - it->second.position : 0;
    size_t moved = std::min(available, static_cast<size_t>(count));
    // The rule can only shorten the read: with 10 bytes left, a count of 8 and a result of 3, 3
    // bytes move and the position advances by 3.
    if (injectedResult) moved = std::min(moved, static_cast<size_t>(*injectedResult));
    std::memcpy(buffer, data.data() + it->second.position, moved);
    it->second.position += moved;
    return static_cast<int>(moved);
}

int MemoryFiles::write(int handle, const void* buffer, int count) {
    auto injectedResult = injected(FileCall::Write);
    const auto it = open_.find(handle);
    if (it == open_.end() || it->second.mode != OpenMode::Replace || count < 0) return -1;
    if (injectedResult && *injectedResult < 0) return *injectedResult;
    size_t moved = static_cast<size_t>(count);
    if (injectedResult) moved = std::min(moved, static_cast<size_t>(*injectedResult));
    // The budget is shared by all handles: with 5 bytes left, a write of 8 moves 5 and the next
    // one moves 0.
    if (spaceLeft_) {
        moved = std::min(moved, static_cast<size_t>(std::max(*spaceLeft_, 0)));
        *spaceLeft_ -= static_cast<int>(moved);
    }
    it->second.replacement.append(static_cast<const char*>(buffer), moved);
    it->second.position += moved;
    return static_cast<int>(moved);
}

int MemoryFiles::sync(int handle) {
    if (auto result = injected(FileCall::Sync)) return *result;
    return open_.count(handle) != 0 ? 0 : -1;
}

int MemoryFiles::commit(int handle) {
    if (auto result = injected(FileCall::Commit)) return *result;
    const auto it = open_.find(handle);
    if (it == open_.end() || it->second.mode != OpenMode::Replace) return -1;
    if (contains(directories, it->second.name)) return -1;
    // The handle stays open after this and must still be closed.
    files[it->second.name] = it->second.replacement;
    return 0;
}

int MemoryFiles::close(int handle) {
    auto injectedResult = injected(FileCall::Close);
    // The handle is given up even when a failure is injected, so openHandles() drops either way.
    const bool known = open_.erase(handle) != 0;
    if (injectedResult) return *injectedResult;
    return known ? 0 : -1;
}

int MemoryFiles::remove(const std::string& name) {
    if (auto result = injected(FileCall::Remove)) return *result;
    return files.erase(name) != 0 ? 0 : -1;
}

}  // namespace korvane::test
