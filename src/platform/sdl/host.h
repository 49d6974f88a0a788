// The SDL host: the window and its events on the main thread, the game on the machine thread.
#pragma once

namespace sdlhost {

// Runs the game's entry point on the machine thread while the calling (main) thread shows its
// screen and feeds it input. Returns the entry point's status, or 1 when the host cannot start.
int runHost(int (*entryPoint)());

}  // namespace sdlhost
