// The hosts' settings: what each means, and the commented INI text they are written in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/viewport.h"

namespace host {

struct Settings {
    bool fullscreen = false;
    Aspect aspect = Aspect::FourThree;
    Scaling scaling = Scaling::Sharp;
    bool integerScaling = false;
    bool vsync = true;
    double mouseSensitivity = 1.0;
    bool pauseWhenInactive = true;
    bool realtimeTicks = true;  // the tick thread at real-time priority where the system grants it
    bool gamepad = true;
    double stickSpeed = 1.0;     // screen widths a second, the stick pushed all the way
    double stickDeadZone = 0.2;  // the share of the stick's travel that moves nothing
    std::string screenshotFolder;  // empty: "screenshots" in the user's data directory
    bool recordLast = true;        // record = last: every game into "recordings", the last 10 kept
    int replaySpeed = 1;           // replay_speed: 1, 2, 4 or 8 times the game's pace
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

}  // namespace host
