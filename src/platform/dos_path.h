// DOS paths as paths of the host, found in any letter case in the game directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// Whether `hostPath`, found for `dosPath`, stays within the game directory (or its fallback): not
// an absolute path, no ".." above its top, no symbolic link that leads out of it. A shared pack
// reads nothing else of the machine.
bool staysInGameDirectory(std::string_view dosPath, const std::string& hostPath);

// The entries of one folder that `dosPath` names in `directory` when several differ only in letter
// case (the first of them the one the game reads), else none: a pack that holds "status.pcx" and
// "STATUS.PCX" shows a picture other than the one its maker may have looked at.
std::vector<std::string> caseVariantsIn(const std::string& directory, std::string_view dosPath);
