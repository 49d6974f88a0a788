// The page's recordings: every game is recorded, as the window's flight recorder records it, into
// the browser's storage (the last 10 kept) and offered for download once it has ended; a recording
// the player gave the page is played back instead of a game.
#pragma once

#include <functional>
#include <string>

namespace webpage {

// The page was given a recording to play back (asked once, before the game starts), and the name
// it came with, printable.
bool replayGiven();
std::string replayName();

// Before the game starts: the recording given, read and set to play, with `stopped` told why it
// stopped; else this game recorded, unless `record` is off. False, with the one line that says
// why, when the recording given cannot be played.
bool startReplayOrRecording(bool record, std::function<void(const std::string& why, bool differs)> stopped,
                            std::string& problem);

// The game's entry point returned: the recording is ended and stored, and the page offers it.
void endRecording();

}  // namespace webpage
