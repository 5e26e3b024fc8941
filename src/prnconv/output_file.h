// SPDX-License-Identifier: GPL-3.0-or-later
// An output of prnconv: written to a temporary file beside its target and
// renamed over the target only when it is complete, with the safe
// replacement the game's save uses (safe_replace.h), so that a failed or
// killed run never leaves a half-written PDF or text behind. A symbolic link
// is followed: the file it ends at is replaced and the link stays (a link to
// a file not there yet writes that file where its directory exists); but
// only a link of the user's own or of the owner of its folder: one of
// another user is refused, and nothing is written through it. A file
// written again keeps its owner, its permission bits and its access list;
// an existing file the user may not write is refused, not replaced. "-" is
// standard output; an existing pipe or device (such as /dev/null) and
// whatever an existing name under /dev or /proc stands for (/dev/stdout) is
// written directly.
#pragma once

#include <sys/stat.h>
#include <cstddef>
#include <string>

#include "platform/safe_replace.h"

namespace korvane::prnconv {

class OutputFile {
public:
    // Creates the temporary file beside target (or takes standard output for "-").
    // Check ok() afterwards; error() then tells why.
    explicit OutputFile(std::string target);
    // Removes the temporary file of an output that was never committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool ok() const { return error_.empty(); }
    // The reason of the first failure, in German, ready to follow
    // "<target> kann nicht geschrieben werden: ".
    const std::string& error() const { return error_; }
    const std::string& target() const { return target_; }
    // The file that is written: the target with its links followed.
    const std::string& path() const { return path_; }
    bool toStandardOutput() const { return target_ == "-"; }

    // Appends bytes (kept in a buffer of some 64 KiB and written when it is
    // full, so that the many small pieces of a PDF are not a system call
    // each); false (and error() set) once any write failed.
    bool write(const void* data, std::size_t size);
    bool write(const std::string& text) { return write(text.data(), text.size()); }
    // Flushes to disk and renames the temporary file over the target.
    bool commit();

private:
    void fail(int errorNumber);
    bool writable() const;
    bool flush();

    std::string target_;
    std::string path_;
    bool direct_ = false;  // standard output, a pipe or a device: written as it is
    int fd_ = -1;          // what is written directly
    SafeReplace replacement_;
    bool signalTemporarySet_ = false;  // the signal handler knows the temporary file's name
    std::string buffer_;
    std::string error_;
};

// The file an output to target writes: target itself for standard output
// and for a name under /dev or /proc (which stands for a file already open),
// otherwise the file its symbolic links end at; empty for a loop of links.
std::string writtenPath(const std::string& target);

// Makes the signals that end a run (interrupt, hang-up, termination, a
// closed pipe) remove the temporary file of an uncommitted output first, and
// lets a write past the file size limit fail instead of ending the program.
void removeOutputOnSignals();

}  // namespace korvane::prnconv
