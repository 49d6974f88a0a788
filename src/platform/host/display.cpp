// Whether there is a display for a window, from the environment.
#include "platform/host/display.h"

#include <cstdlib>
#include <initializer_list>

namespace host {

bool displayToOpen()
{
#if defined(_WIN32) || defined(__APPLE__)
    return true;
#else
    for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return true;
    }
    return false;
#endif
}

}  // namespace host
