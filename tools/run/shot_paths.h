// Where a script's shots may go: regular files below one folder, never out of it through "..",
// an absolute path or a symbolic link, and never into a device, a FIFO or a folder.
#pragma once

#include <string>

#include "script.h"

// Checks every shot of the script against `folder` (empty: the current directory). False, with
// the first shot line at fault and why, when one would write outside it or into no regular file.
// A folder that does not exist yet passes: writing the shot then fails, as a full disk would.
bool checkShotPaths(const Script& script, const std::string& folder, ScriptError& error);

// The host path of a shot's file below `folder`.
std::string shotPathIn(const std::string& folder, const std::string& file);
