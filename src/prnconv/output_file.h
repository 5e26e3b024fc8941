// SPDX-License-Identifier: GPL-3.0-or-later
// An output of prnconv: written to a temporary file beside its target and
// renamed over the target only when it is complete, so that a failed run
// never leaves a half-written PDF or text behind. "-" is standard output.
#pragma once

#include <cstddef>
#include <string>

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
    // The reason of the first failure, in German, ready for a message line.
    const std::string& error() const { return error_; }
    const std::string& target() const { return target_; }
    bool toStandardOutput() const { return target_ == "-"; }

    // Appends bytes; false (and error() set) once any write failed.
    bool write(const void* data, std::size_t size);
    bool write(const std::string& text) { return write(text.data(), text.size()); }
    // Flushes to disk and renames the temporary file over the target.
    bool commit();

private:
    void fail(const std::string& what, int errorNumber);

    std::string target_;
    std::string temporary_;  // empty for standard output and after commit
    int fd_ = -1;
    std::string error_;
};

}  // namespace korvane::prnconv
