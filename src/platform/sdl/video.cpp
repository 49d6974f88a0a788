// The VGA of the SDL machine: the screen published at each idle, when it changed.
#include "platform/host/vga.h"
#include "platform/sdl/frame_exchange.h"
#include "platform/sdl/video_publish.h"

namespace sdlmachine {

namespace {
host::Screen lastPublished;  // the machine thread's
}

void publishFrameIfChanged()
{
    if (host::takeChangedScreen(lastPublished))
        publishFrame(lastPublished);
}

}  // namespace sdlmachine
