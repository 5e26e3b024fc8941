// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the game has changed since it was last saved or loaded: the page
// around the browser build asks before its tab is closed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/game_state.h"

namespace korvane {

// The game's files, passed through untouched, and the save file as the game
// last wrote it (a replacement committed whole) or read it whole. The game
// has changed since then when its saved fields, laid out as the save lays
// them out, differ from those bytes. A game without a universe yet (the
// title, the load-or-new choice, a load that failed) has nothing to lose,
// nor has a war decided by mail, whose end removes the save.
class SavedGameWatch : public FileSystem {
public:
    explicit SavedGameWatch(FileSystem& files) : files_(files) {}

    // The game whose state is watched; nullptr while no game runs.
    void follow(const GameState* state) {
        state_ = state;
        saveRemoved_ = false;
    }
    // True when the watched game has changed since its last save or load.
    bool unsaved() const;

    int open(const std::string& name, OpenMode mode) override;
    int read(int handle, void* buffer, int count) override;
    int write(int handle, const void* buffer, int count) override;
    int sync(int handle) override { return files_.sync(handle); }
    int commit(int handle) override;
    int close(int handle) override;
    int remove(const std::string& name) override;

private:
    FileSystem& files_;
    const GameState* state_ = nullptr;
    // The bytes moved so far through each handle of the save file open now.
    std::map<int, std::vector<uint8_t>> reading_;
    std::map<int, std::vector<uint8_t>> writing_;
    std::vector<uint8_t> lastSaved_;
    bool saveRemoved_ = false;
};

}  // namespace korvane
