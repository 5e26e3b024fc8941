// SPDX-License-Identifier: GPL-3.0-or-later
// The save file in the browser's storage.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/files.h"

namespace korvane {

// Makes the files written so far last: copies the page's file system to
// the browser's storage and returns 0 once it is there, a negative value
// when the browser refused it.
using PersistStorage = std::function<int()>;

// Files in the page's file system (the folder the browser's storage is
// mounted on), with plain file descriptors as handles. A replacement is
// written under a name of its own beside its file and renamed over it on
// commit; then, and after a removal, the storage is persisted, so that a
// save is kept in the browser before the game reports it done. A commit
// that the browser's storage refuses fails: the save is not kept.
class StorageFiles : public FileSystem {
public:
    explicit StorageFiles(PersistStorage persist) : persist_(std::move(persist)) {}
    ~StorageFiles() override;
    StorageFiles(const StorageFiles&) = delete;
    StorageFiles& operator=(const StorageFiles&) = delete;

    int open(const std::string& name, OpenMode mode) override;
    int read(int handle, void* buffer, int count) override;
    int write(int handle, const void* buffer, int count) override;
    int sync(int handle) override;
    int commit(int handle) override;
    int close(int handle) override;
    int remove(const std::string& name) override;

private:
    struct Replacement {
        std::string target;
        std::string temporary;
        bool committed = false;
    };

    PersistStorage persist_;
    std::map<int, Replacement> replacements_;
};

}  // namespace korvane
