// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/received_save.h"

#include <algorithm>
#include <cstring>

#include "admin/save_file.h"
#include "core/game.h"
#include "core/offline_services.h"

namespace korvane {
namespace {

// The received bytes as the one file there is, to be read and nothing else.
class ReceivedFile : public FileSystem {
public:
    // Keeps the pointer without copying, so the bytes must outlive this object.
    ReceivedFile(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

    int open(const std::string& name, OpenMode mode) override {
        // The file can be opened just once, as closing doesn't reset opened_. The only handle
        // given out is 0.
        if (name != SAVE_FILE_NAME || mode != OpenMode::Read || opened_) return -1;
        opened_ = true;
        position_ = 0;
        return 0;
    }
    int read(int handle, void* buffer, int count) override {
        if (handle != 0 || count < 0) return -1;
        // position_ never passes size_, so the subtraction can't wrap. Of 100 bytes, reads of 60
        // return 60, then 40, then 0 at the end.
        const size_t moved = std::min(static_cast<size_t>(count), size_ - position_);
        // Skipped for nothing to copy, since memcpy must not get a null pointer even for zero
        // bytes.
        if (moved > 0) std::memcpy(buffer, bytes_ + position_, moved);
        position_ += moved;
        return static_cast<int>(moved);
    }
    int write(int /*handle*/, const void* /*buffer*/, int /*count*/) override { return -1; }
    int sync(int /*handle*/) override { return -1; }
    int commit(int /*handle*/) override { return -1; }
    int close(int handle) override { return handle == 0 ? 0 : -1; }
    int remove(const std::string& /*name*/) override { return -1; }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t position_ = 0;
    bool opened_ = false;
};

}  // namespace

std::string judgeReceivedSave(const uint8_t* bytes, size_t size) {
    MessageConsole console;
    NoPrinter printer;
    NoChance chance;
    ReceivedFile file(bytes, size);
    // The objects it is given are declared before it, so they are destroyed after it.
    Game game(console, printer, chance, file);
    if (readSaveFile(game, SAVE_FILE_NAME) == 0) return {};
    // The message line without the line breaks around it.
    const std::string text = console.screen().text();
    // Only line breaks are trimmed, so the message keeps its leading blank. A text of nothing but
    // line breaks is returned unchanged, which keeps it from looking like the empty text of
    // success.
    const size_t first = text.find_first_not_of('\n');
    const size_t last = text.find_last_not_of('\n');
    return first == std::string::npos ? text : text.substr(first, last - first + 1);
}

}  // namespace korvane
