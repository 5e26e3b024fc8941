// SPDX-License-Identifier: GPL-3.0-or-later
// A folder that a players' group shares, set up by root for a test: it
// belongs to the game master and the group and is open to every player of
// the group (setgid, 2775); beside it the first player keeps a private
// folder that nobody else may enter, and a folder of games of his own.
// The players act in children that gave up root (see child_process.h).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/child_process.h"
#include "platform/temp_directory.h"

namespace korvane::test {

constexpr uid_t MASTER = 4710;  // owns the shared folder
constexpr uid_t FIRST = 4711;
constexpr uid_t SECOND = 4712;
constexpr gid_t GROUP = 4700;

class SharedFolder {
public:
    SharedFolder() {
        ready_ = ::chmod(dir_.path().c_str(), 0755) == 0 && makeFolder("shared", MASTER, GROUP, 02775) &&
                 makeFolder("private", FIRST, FIRST, 0700) && makeFolder("spiele", FIRST, FIRST, 0755);
    }

    // False when the folders could not be given to the players (no root).
    bool ready() const { return ready_; }
    std::string shared(const std::string& name = "") const { return in("shared", name); }
    std::string personal(const std::string& name = "") const { return in("private", name); }
    std::string games(const std::string& name = "") const { return in("spiele", name); }

    // A file of a player's, with its bytes and rights.
    static bool give(const std::string& path, const std::string& bytes, uid_t owner, mode_t mode) {
        writeWholeFile(path, bytes);
        return ::chown(path.c_str(), owner, owner == MASTER ? GROUP : owner) == 0 && ::chmod(path.c_str(), mode) == 0;
    }

    // A link that the owner put at `at`.
    static bool plantLink(const std::string& target, const std::string& at, uid_t owner) {
        return ::symlink(target.c_str(), at.c_str()) == 0 && ::lchown(at.c_str(), owner, owner) == 0;
    }

private:
    bool makeFolder(const std::string& name, uid_t owner, gid_t group, mode_t mode) {
        const std::string path = in(name, "");
        return ::mkdir(path.c_str(), 0700) == 0 && ::chown(path.c_str(), owner, group) == 0 &&
               ::chmod(path.c_str(), mode) == 0;
    }
    std::string in(const std::string& folder, const std::string& name) const {
        return dir_.file(folder) + (name.empty() ? "" : "/" + name);
    }

    TempDirectory dir_;
    bool ready_ = false;
};

// Runs `body` in a child as a player of the group, in the shared folder.
inline ChildOutcome runAsPlayer(uid_t player, const SharedFolder& folder,
                                const std::function<int(const std::function<void(const std::string&)>&)>& body) {
    return runInChild([&](const auto& report) {
        if (!playAsOrdinaryUser(player, player, {GROUP}) || ::chdir(folder.shared().c_str()) != 0) {
            return CHILD_CANNOT_TRY;
        }
        return body(report);
    });
}

}  // namespace korvane::test
