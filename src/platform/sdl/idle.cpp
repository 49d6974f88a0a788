// machineIdle on the SDL machine: show what the game drew, then sleep until something changes.
#include "platform/idle.h"

#include "platform/sdl/machine_wake.h"
#include "platform/sdl/video_publish.h"

void machineIdle()
{
    sdlmachine::publishFrameIfChanged();
    sdlmachine::waitForWake();
}
