// The files recordings go to: one named on the command line, or the flight recorder's folder,
// where each game gets a new file and only the last few are kept.
#pragma once

#include <cstdio>
#include <string>

namespace sdlhost {

// The flight recorder keeps this many games.
inline constexpr int kRecordingsKept = 10;

// A new file at `path`, never one that is there already. Null, with the reason, when it cannot be.
std::FILE* createRecording(const std::string& path, std::string& problem);

// A new file in `folder` (made if missing) named after the local time, the folder's older
// recordings beyond the last kRecordingsKept removed. Null, with the reason, when it cannot be.
std::FILE* createFlightRecording(const std::string& folder, std::string& path, std::string& problem);

// The player's folder for the flight recorder: "recordings" in the user's data folder, or empty.
std::string defaultRecordingsFolder();

}  // namespace sdlhost
