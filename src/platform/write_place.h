// SPDX-License-Identifier: GPL-3.0-or-later
// Where a file that a program writes stands: the folder it lies in, held
// open, and its name there, found by following the symbolic links of the
// name one by one. A link is followed only where it belongs to the user who
// runs the program or to the owner of the folder it stands in, the rule the
// kernel keeps for links in sticky shared folders, kept here in every
// folder: a link that another member of a players' group planted in the
// folder they share never leads a write into somebody's other files. Links
// in the folder part of the name as given are the kernel's business, as for
// any program; those in the folder part of a link's text are part of the
// chain and held to the rule.
#pragma once

#include <sys/types.h>

#include <string>

namespace korvane {

class WritePlace {
public:
    // Follows the links at `path`, each checked against the rule.
    explicit WritePlace(const std::string& path);
    ~WritePlace();
    WritePlace(WritePlace&& other) noexcept;
    WritePlace& operator=(WritePlace&& other) noexcept;
    WritePlace(const WritePlace&) = delete;
    WritePlace& operator=(const WritePlace&) = delete;

    // Whether a place was found; error() tells why not: EACCES for a link
    // of another user (foreignLink() then), ELOOP for a loop of links, or
    // what opening the folder failed with.
    bool ok() const { return error_ == 0; }
    int error() const { return error_; }
    bool foreignLink() const { return foreignLink_; }
    // Whether a link was followed on the way.
    bool linked() const { return linked_; }
    // A name under /proc stands for a file that is open already (the
    // /dev/stdout of a pipe, say): the kernel opens it as it is.
    bool standsForOpenFile() const { return openFile_; }

    // The folder, opened for use with the *at calls, and the name in it.
    int folder() const { return folder_; }
    const std::string& name() const { return name_; }
    // The path of the file: the name as given, or where its links end.
    const std::string& path() const { return path_; }

    // Opens the name in the folder, never through a link that stands there
    // now (one swapped in after the links were checked fails with ELOOP);
    // a name that stands for an open file is opened as it is.
    int open(int flags, mode_t mode = 0) const;

private:
    void follow();
    int openFolderOf(int linkFolder, const std::string& text, int& hops);

    int folder_ = -1;
    std::string path_;
    std::string name_;
    int error_ = 0;
    bool foreignLink_ = false;
    bool linked_ = false;
    bool openFile_ = false;
};

// The rule itself: a link may be followed when it belongs to the user who
// runs the program or to the owner of the folder it stands in.
bool linkMayBeFollowed(uid_t linkOwner, uid_t folderOwner);

}  // namespace korvane
