// DOS paths as paths of the host, found in any letter case in a given directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"  // hostPathExists

// A DOS path ("data\STATUS.PCX", any letter case) as a path of the host inside `directory` (empty:
// the current directory): each component is matched exactly first, then without regard to case;
// components that match nothing stand as written. A leading backslash or slash makes the path
// absolute.
std::string hostPathIn(const std::string& directory, std::string_view dosPath);

// The host path with every link resolved and "." and ".." gone (empty: the current directory), or
// empty when nothing is there.
std::string hostRealPath(const std::string& path);

// Whether the real host path `path` is `folder` or lies below it (never below an empty folder).
bool hostPathIsWithin(const std::string& path, const std::string& folder);

// The entries of one folder that `dosPath` names in `directory` when several differ only in letter
// case (the first of them the one the game reads), else none: a pack that holds "status.pcx" and
// "STATUS.PCX" shows a picture other than the one its maker may have looked at.
std::vector<std::string> caseVariantsIn(const std::string& directory, std::string_view dosPath);
