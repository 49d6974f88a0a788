// The host's settings: one commented INI file, created with its defaults on the first run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/viewport.h"

namespace sdlhost {

// Names another settings file than the one in the user's configuration directory.
inline constexpr const char* kSettingsFileVariable = "BRICKFALL_SETTINGS";

struct Settings {
    bool fullscreen = false;
    Aspect aspect = Aspect::FourThree;
    Scaling scaling = Scaling::Sharp;
    bool integerScaling = false;
    bool vsync = true;
    double mouseSensitivity = 1.0;
    bool pauseWhenInactive = true;
    bool gamepad = true;
    double stickSpeed = 1.0;     // screen widths a second, the stick pushed all the way
    double stickDeadZone = 0.2;  // the share of the stick's travel that moves nothing
    std::string screenshotFolder;  // empty: "screenshots" in the user's data directory
};

struct SettingsProblem {
    int line;
    std::string message;
    bool operator==(const SettingsProblem&) const = default;
};

// The settings that `text` gives. Each line that cannot be understood is left out, with its
// problem noted, so that the default stands for it.
Settings parseSettings(std::string_view text, std::vector<SettingsProblem>& problems);

// The file written on the first run: every setting at its default, each explained.
std::string defaultSettingsText();

// Reads the settings file (creating it when missing) and reports each problem on standard error.
Settings loadSettings();

}  // namespace sdlhost
