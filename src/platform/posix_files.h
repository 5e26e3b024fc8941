// SPDX-License-Identifier: GPL-3.0-or-later
// The save file's file operations on a POSIX system.
#pragma once

#include <sys/stat.h>

#include <map>
#include <string>

#include "core/files.h"

namespace korvane {

// Plain file descriptors as handles. Reads and writes are resumed after a
// signal and after a partial transfer; a transfer that stops early returns
// the short count, and so does a write that finds the disk full or the file
// size limit reached.
//
// Only regular files are read or replaced: a directory, a pipe or a device
// under the save file's name fails to open, so that nothing waits on it.
//
// A replacement keeps the promise of the save: the old file stays whole until
// the new one is complete. It follows symbolic links to the file they end at,
// each only where it belongs to the player or to the owner of its folder
// (see WritePlace: a link another player planted is refused), and is
// written beside that file, created exclusively under a name of its
// own, "<save>.neu-<process>-<count>" (or without any name until commit,
// where the system allows), and renamed over the old file on commit. The
// new file takes over the old one's owner, group, access control list, user
// attributes and permission bits; where any of them cannot be given (a
// second player of the group saves a file that is not his), the save goes
// into the old file in place instead, so that the file never changes hands.
// Another hard link to the old file keeps the old game, except after a save
// in place, which all names see. A file that may not be written (no write
// permission, no write bit at all) is refused. Where the directory allows no
// new file but the old file may be written, the replacement writes in place
// too. In place its bytes are held until commit and written then, and a
// write that would not fit (the file size limit, a disk without room) is
// short already when it is made, so that a save that cannot fit leaves the
// old file as it was. Only an interrupted commit in place can damage it.
//
// A temporary file is locked while it is written, with a lock that a
// network file system shares between machines. Its name is given only while
// the lock is held, or checked once it is held, so a save and a cleaner
// never take each other's file. The save file itself is locked the same way
// by a save in place while it writes and by a save beside it while it
// renames: of two saves at the same moment, the one reported as done is the
// one on disk, and a save in place whose file was replaced meanwhile fails.
class PosixFiles : public FileSystem {
public:
    PosixFiles() = default;
    ~PosixFiles() override;
    PosixFiles(const PosixFiles&) = delete;
    PosixFiles& operator=(const PosixFiles&) = delete;

    int open(const std::string& name, OpenMode mode) override;
    int read(int handle, void* buffer, int count) override;
    int write(int handle, const void* buffer, int count) override;
    int sync(int handle) override;
    int commit(int handle) override;
    int close(int handle) override;
    int remove(const std::string& name) override;

    // Removes the temporary files that saves under this name left behind
    // when they were cut off, and only those: see removeLeftoversBeside.
    // A save does the same before it begins.
    void removeLeftovers(const std::string& name);

private:
    struct Replacement {
        int folder = -1;        // the folder of the file it replaces, held open
        std::string name;       // that file's name in the folder
        std::string target;     // its path, links followed
        std::string temporary;  // its name in the folder while it is written; empty while it has none
        bool unnamed = false;   // created without a name, linked in on commit
        bool inPlace = false;   // writes the target itself
        bool committed = false;
        std::string held;       // in place: the bytes to write at commit
        size_t room = 0;        // in place: how many bytes the file may hold
    };
    int openReadable(const std::string& name);
    int openReplacement(const std::string& name);
    int createBeside(Replacement& replacement);
    int createNamed(Replacement& replacement);
    static int openInPlace(Replacement& replacement, const struct stat& checked);
    static void drop(int fd, Replacement& replacement);
    std::string temporaryName(const std::string& saveName);
    static void removeLeftoversBeside(int folder, const std::string& saveName);
    static bool lockCurrentFile(const Replacement& replacement, int& fd);
    int linkUnnamed(int handle, Replacement& replacement);
    static int commitInPlace(int handle, const Replacement& replacement);

    std::map<int, Replacement> replacements_;
    unsigned namesTried_ = 0;
};

}  // namespace korvane
