// Whether there is a display for a window: a desktop program says so at once where there is none.
#pragma once

namespace host {

// Without a display SDL would take its offscreen driver and the window would never be seen; a
// driver named in SDL_VIDEODRIVER is the user's choice and is left to SDL.
bool displayToOpen();

}  // namespace host
