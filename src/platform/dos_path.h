// DOS paths as paths of the host, found in any letter case in the game directory.
#pragma once

#include <string>
#include <string_view>

// A DOS path ("data\STATUS.PCX", any letter case) as a path of the host inside `directory` (empty:
// the current directory): each component is matched exactly first, then without regard to case;
// components that match nothing stand as written. A leading backslash or slash makes the path
// absolute.
std::string hostPathIn(const std::string& directory, std::string_view dosPath);

// The host path that reads `dosPath`: in the game directory, or in its fallback when only that
// holds it (see game_directory.h).
std::string hostPathOf(std::string_view dosPath);

// The host path that writes `dosPath`: always in the game directory, made first if it is to be.
std::string hostPathForWriting(std::string_view dosPath);
