// DOS paths as paths of the host, found in any letter case in a given directory.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"  // hostPathExists

// A DOS path ("data\STATUS.PCX", any letter case) as a path of the host inside `directory` (empty:
// the current directory): each component is matched exactly first, then without regard to case;
// components that match nothing stand as written. A leading backslash or slash makes the path
// absolute.
std::string hostPathIn(const std::string& directory, std::string_view dosPath);
