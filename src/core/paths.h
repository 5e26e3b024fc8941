// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a path, for every room that names files: the save file's and
// the printer file's layers of both platforms, and prnconv's inputs and
// outputs.
#pragma once

#include <string>

namespace korvane {

// The directory part of a path, "." for a bare name.
inline std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The last part of a path: the name in its directory.
inline std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path of another name in the directory of a path, written as the path
// writes its directory: "b" beside "a", "d/b" beside "d/a".
inline std::string besideOf(const std::string& path, const std::string& name) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

}  // namespace korvane
