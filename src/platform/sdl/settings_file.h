// The SDL host's settings file: in the user's configuration directory, created with its defaults
// on the first run.
#pragma once

#include <string>

#include "platform/host/settings.h"

namespace sdlhost {

// Names another settings file than the one in the user's configuration directory.
inline constexpr const char* kSettingsFileVariable = "BRICKFALL_SETTINGS";

// The settings file: the one BRICKFALL_SETTINGS names, else settingsFilePath(); empty when there
// is none.
std::string settingsFileInUse();

// The settings file named on the command line, which wins over BRICKFALL_SETTINGS.
void useSettingsFile(const std::string& path);

// Reads the settings file (creating it when missing) and reports each problem on standard error.
host::Settings loadSettings();

}  // namespace sdlhost
