// A start-up that fails from a menu has no terminal to say why on: its line is shown in a box too.
#pragma once

#include <string_view>

namespace sdlhost {

// Writes `line` on standard error. Until the window has shown the game, it is also kept as the
// start-up failure's line.
void sayError(std::string_view line);
// The window shows the game: what is said from now on is said on standard error only.
void startupSucceeded();

// Where standard error is no terminal and the video driver shows windows, the start-up
// failure kept last in a message box, until the player closes it; a request to end the process
// (SIGTERM, SIGINT) ends it at once. On the main thread, once the game's threads have ended.
void showStartupFailure(bool driverShowsWindows);

}  // namespace sdlhost
