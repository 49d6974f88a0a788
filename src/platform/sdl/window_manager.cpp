// The window manager, asked through X11 where SDL runs on it: its _NET_SUPPORTED list names
// _NET_WM_STATE_FULLSCREEN when it makes windows fullscreen.
#include "platform/sdl/window_manager.h"

#ifdef BRICKFALL_HOST_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace sdlhost {

// Answers yes unless SDL runs on X11 and the root window's list of supported atoms lacks the
// fullscreen state; a list that cannot be read counts as lacking it.
bool windowManagerDoesFullscreen(SDL_Window* window)
{
#ifdef BRICKFALL_HOST_X11
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks the caller's version, so it is filled in first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* display = info.info.x11.display;
    // True asks for existing atoms only: None means that no client has interned the name, so no
    // window manager can be announcing it.
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (supported == None || fullscreen == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        // Xlib hands over 32-bit format items as longs, the width of Atom, even where a long has
        // 64 bits.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == fullscreen;
    }
    if (data != nullptr)
        XFree(data);
    return found;
#else
    static_cast<void>(window);
    return true;
#endif
}

}  // namespace sdlhost
