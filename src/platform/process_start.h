// What every program sets up first on its host, and its command line in UTF-8: one file for each
// host (process_start_posix.cpp, process_start_windows.cpp), chosen by the build.
#pragma once

#include <string>
#include <vector>

// Writing to a closed pipe or past a file-size limit becomes a failed write, never the program's
// end; on Windows the standard streams are binary and reach the terminal the program was started
// from, even when it has no console of its own. Returns the arguments, argv[0] first, in UTF-8.
std::vector<std::string> startProgram(int argc, const char* const* argv);
