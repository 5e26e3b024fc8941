// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/saved_game_watch.h"

#include <array>
#include <cstring>

#include "admin/save_file.h"

namespace korvane {
namespace {

// Passes file calls on to the real files and copies the save file's bytes on their way, so that
// unsaved() can compare them with the game's state. open starts an empty buffer for a handle, read
// and write append the bytes really moved (a result of zero or below adds none), and a successful
// commit or a complete read hands the buffer to lastSaved_.
void append(std::vector<uint8_t>& to, const void* bytes, int count) {
    if (count <= 0) return;
    const auto* from = static_cast<const uint8_t*>(bytes);
    to.insert(to.end(), from, from + count);
}

}  // namespace

bool SavedGameWatch::unsaved() const {
    if (state_ == nullptr || state_->numSystems == 0 || saveRemoved_) return false;
    // Before the first save or load lastSaved_ is empty, so a new universe counts as unsaved.
    if (lastSaved_.size() != static_cast<std::size_t>(SAVE_FILE_SIZE)) return true;
    std::array<uint8_t, SAVE_FILE_SIZE> image{};
    encodeSave(*state_, image);
    return std::memcmp(image.data(), lastSaved_.data(), image.size()) != 0;
}

int SavedGameWatch::open(const std::string& name, OpenMode mode) {
    const int handle = files_.open(name, mode);
    // The index creates the entry that read and write look up later; clear() empties one left
    // under a reused handle number.
    if (handle >= 0 && name == SAVE_FILE_NAME) (mode == OpenMode::Read ? reading_ : writing_)[handle].clear();
    return handle;
}

int SavedGameWatch::read(int handle, void* buffer, int count) {
    const int result = files_.read(handle, buffer, count);
    const auto found = reading_.find(handle);
    if (found != reading_.end()) append(found->second, buffer, result);
    return result;
}

int SavedGameWatch::write(int handle, const void* buffer, int count) {
    const int result = files_.write(handle, buffer, count);
    const auto found = writing_.find(handle);
    if (found != writing_.end()) append(found->second, buffer, result);
    return result;
}

int SavedGameWatch::commit(int handle) {
    const int result = files_.commit(handle);
    const auto found = writing_.find(handle);
    // A write closed without a successful commit leaves lastSaved_ as it was.
    if (result >= 0 && found != writing_.end()) lastSaved_ = found->second;
    return result;
}

int SavedGameWatch::close(int handle) {
    const int result = files_.close(handle);
    const auto found = reading_.find(handle);
    // A save read whole is what the game now holds, if it took it.
    if (found != reading_.end()) {
        if (result >= 0 && found->second.size() == static_cast<std::size_t>(SAVE_FILE_SIZE)) {
            lastSaved_ = std::move(found->second);
        }
        reading_.erase(found);
    }
    writing_.erase(handle);
    return result;
}

int SavedGameWatch::remove(const std::string& name) {
    const int result = files_.remove(name);
    if (result >= 0 && name == SAVE_FILE_NAME) {
        lastSaved_.clear();
        // From here unsaved() answers false until follow() is called again.
        saveRemoved_ = true;
    }
    return result;
}

}  // namespace korvane
