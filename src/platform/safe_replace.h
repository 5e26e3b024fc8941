// SPDX-License-Identifier: GPL-3.0-or-later
// The safe replacement of a file, for the save and for prnconv's outputs:
// the old file stays whole until the new one is complete.
//
// It follows symbolic links to the file they end at, each only where it
// belongs to the user or to the owner of its folder (see WritePlace: a link
// another user planted is refused), and is written beside that file,
// created exclusively under a name of its own, "<name>.neu-<process>-<count>"
// (or without any name until commit, where the system allows), and renamed
// over the old file on commit. The new file takes over the old one's owner,
// group, access control list, user attributes and permission bits; where any
// of them cannot be given (a second player of the group saves a file that is
// not his), the replacement goes into the old file in place instead, so that
// the file never changes hands. Another hard link to the old file keeps the
// old bytes, except after a replacement in place, which all names see. A
// file that may not be written is refused. Where the directory allows no new
// file but the old file may be written, the replacement writes in place too.
// In place its bytes are held until commit and written then, and a write
// that would not fit (the file size limit, a disk without room) is short
// already when it is made, so that a replacement that cannot fit leaves the
// old file as it was. Only an interrupted commit in place can damage it.
//
// A temporary file is locked while it is written, with a lock that a
// network file system shares between machines. Its name is given only while
// the lock is held, or checked once it is held, so a replacement and a
// cleaner never take each other's file. The file itself is locked the same
// way by a replacement in place while it writes and by one beside it while
// it renames: of two at the same moment, the one reported as done last is
// the one on disk, and one in place whose file was replaced meanwhile fails.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

#include "core/transfer.h"

namespace korvane {

struct ReplaceRules {
    // A file without any write bit counts as protected, also from root, who
    // may write any file: the save the player protected stays as it is.
    bool protectFilesWithoutWriteBits = true;
};

class SafeReplace {
public:
    SafeReplace() = default;
    // Drops a replacement that was not committed and closes it.
    ~SafeReplace();
    SafeReplace(SafeReplace&& other) noexcept;
    SafeReplace& operator=(SafeReplace&& other) noexcept;
    SafeReplace(const SafeReplace&) = delete;
    SafeReplace& operator=(const SafeReplace&) = delete;

    // Begins the replacement of the file at `name`: the descriptor that is
    // written, or -1 with errno set (EACCES for a link of another user, a
    // file that may not be written; EINVAL for something that is no plain
    // file under the name). Removes the leftovers of replacements of the
    // same file that were cut off first.
    int begin(const std::string& name, const ReplaceRules& rules = {});
    bool open() const { return fd_ >= 0; }

    // The bytes moved; short, with the error, when the disk or the file
    // size limit has no room (ENOSPC, EDQUOT, EFBIG) or a write failed.
    Transfer write(const void* bytes, std::size_t count);
    // Forces what was written onto the disk.
    int sync();
    // Puts the complete replacement in the place of the file in one step.
    int commit();
    // Closes the replacement (and drops it, if it was not committed): the
    // result of closing the descriptor.
    int close();

    // The path of the temporary file while it has a name, else empty.
    std::string temporaryPath() const;

private:
    int createBeside();
    int createNamed();
    int openInPlace(const struct stat& checked);
    void drop();
    std::string temporaryName();
    int linkUnnamed();
    bool lockCurrentFile(int& fd) const;
    int commitInPlace();

    int fd_ = -1;
    int folder_ = -1;        // the folder of the file it replaces, held open
    std::string name_;       // that file's name in the folder
    std::string target_;     // its path, links followed
    std::string temporary_;  // its name in the folder while it is written; empty while it has none
    bool unnamed_ = false;   // created without a name, linked in on commit
    bool inPlace_ = false;   // writes the target itself
    bool committed_ = false;
    std::string held_;      // in place: the bytes to write at commit
    std::size_t room_ = 0;  // in place: how many bytes the file may hold
    unsigned namesTried_ = 0;
};

// Write errors that mean the file cannot grow: a full disk, a full quota,
// the file size limit. The game reports them as a disk without room.
bool noRoomLeft(int error);

// Removes the temporary files that replacements of the file at `name` left
// behind when they were cut off, and only those: the user's own files of the
// pattern in the folder where the replacement is made, that nobody writes.
void removeLeftovers(const std::string& name);

}  // namespace korvane
