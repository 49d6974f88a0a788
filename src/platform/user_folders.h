// The folders of the user that the host's conventions give: one file for each host
// (user_folders_posix.cpp, user_folders_windows.cpp), chosen by the build.
#pragma once

#include <string>

// The player's own folder for brickfall (the victory log, levels laid over the shipped content):
// $XDG_DATA_HOME/brickfall or ~/.local/share/brickfall, %APPDATA%\brickfall on Windows. Empty
// when the host names none.
std::string playerFolder();

// Where screenshots go when the settings name no folder: the player's folder's "screenshots" on
// POSIX, Pictures\brickfall on Windows. Empty when the host names none.
std::string screenshotFolder();
