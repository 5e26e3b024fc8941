// SPDX-License-Identifier: GPL-3.0-or-later
// Path helpers shared by the save file's and the printer file's layers.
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

}  // namespace korvane
