// Where the host keeps its files: the settings in the configuration directory, screenshots in
// the data directory.
#pragma once

#include <string>

namespace sdlhost {

// $XDG_CONFIG_HOME/brickfall/brickfall.ini (~/.config/... by default); elsewhere SDL's pref path.
std::string settingsFilePath();

// $XDG_CACHE_HOME/brickfall/NAME (~/.cache/... by default) on Linux and the BSDs; empty elsewhere
// or without a home folder: what is cached there is only ever a shortcut.
std::string cacheFilePath(const std::string& name);

// The user's screenshot folder (screenshotFolder: on Linux $XDG_DATA_HOME/brickfall/screenshots,
// on Windows Pictures\brickfall); without one (HOME not set), the system's temporary folder.
std::string defaultScreenshotFolder();

}  // namespace sdlhost
