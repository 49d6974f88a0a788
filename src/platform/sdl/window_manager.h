// What the desktop's window manager does for the game's window.
#pragma once

#include <SDL.h>

namespace sdlhost {

// Whether a fullscreen request is carried out by a window manager. Under X11 without one (or
// with one that has no fullscreen state) nothing resizes the window, though SDL believes the
// window then has the desktop's size.
bool windowManagerDoesFullscreen(SDL_Window* window);

}  // namespace sdlhost
