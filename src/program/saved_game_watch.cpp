// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/saved_game_watch.h"

#include <cstring>

#include "admin/save_fields.h"
#include "admin/save_file.h"

namespace korvane {
namespace {

// Walks the saved fields beside a save file's bytes and tells whether every
// field holds what the file holds.
class ImageComparer {
public:
    explicit ImageComparer(const std::vector<uint8_t>& image) : image_(image) {}
    void word(const int16_t& value) {
        int16_t stored = 0;
        if (!take(&stored, sizeof stored)) return;
        same_ = same_ && stored == value;
    }
    void bytes(const char* data, std::size_t count) {
        if (at_ + count > image_.size()) {
            same_ = false;
            return;
        }
        same_ = same_ && std::memcmp(image_.data() + at_, data, count) == 0;
        at_ += count;
    }
    bool same() const { return same_ && at_ == image_.size(); }

private:
    bool take(void* into, std::size_t count) {
        if (at_ + count > image_.size()) {
            same_ = false;
            return false;
        }
        std::memcpy(into, image_.data() + at_, count);
        at_ += count;
        return true;
    }

    const std::vector<uint8_t>& image_;
    std::size_t at_ = 0;
    bool same_ = true;
};

void append(std::vector<uint8_t>& to, const void* bytes, int count) {
    if (count <= 0) return;
    const auto* from = static_cast<const uint8_t*>(bytes);
    to.insert(to.end(), from, from + count);
}

}  // namespace

bool SavedGameWatch::unsaved() const {
    if (state_ == nullptr || state_->numSystems == 0 || saveRemoved_) return false;
    if (lastSaved_.size() != static_cast<std::size_t>(SAVE_FILE_SIZE)) return true;
    ImageComparer comparer(lastSaved_);
    visitSavedFields(comparer, *state_);
    return !comparer.same();
}

int SavedGameWatch::open(const std::string& name, OpenMode mode) {
    const int handle = files_.open(name, mode);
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
        saveRemoved_ = true;
    }
    return result;
}

}  // namespace korvane
