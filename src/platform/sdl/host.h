// The SDL host: the window and its events on the main thread, the game on the machine thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/host/recorder.h"

namespace sdlhost {

class WindowReplay;

// What the command line changes for one run.
struct HostOptions {
    std::optional<bool> fullscreen;  // --fullscreen or --window, over the settings file's choice
    std::string settingsFile;        // --settings FILE: read in place of the usual settings file
    std::string recordFile;          // --record FILE: this game into FILE, whatever the settings say
    WindowReplay* replay = nullptr;  // --replay FILE: no game played, a recording played back
    // For recordings: brickfall's version as --version says it, and the game's state line, kept at
    // each tick and made a line when one is written.
    std::string version;
    host::recorder::StateKeeper state;
    int level = 1;  // the level the first game starts at, which a recording names
};

// Runs the game's entry point on the machine thread while the calling (main) thread shows its
// screen and feeds it input. Returns the entry point's status, or 1 when the host cannot start:
// when there is no display to open a window on, that is said in one line before SDL starts.
int runHost(int (*entryPoint)(), const HostOptions& options = {});

// A replay stopped: said in the window's title, and on standard error where the replayed game
// differs from the recording. Any thread.
void reportReplayStop(const std::string& why, bool differs);

}  // namespace sdlhost
