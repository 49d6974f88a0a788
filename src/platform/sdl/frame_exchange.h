// The frame that the machine publishes and the host shows: the screen and the colour registers.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/host/vga.h"

namespace sdlmachine {

struct FrameSnapshot : host::Screen {
    std::uint64_t generation = 0;  // 0: nothing published yet
};

// The machine thread: publishes a new frame (copied under a lock), then calls the hook.
void publishFrame(const host::Screen& screen);

// The host: copies the newest frame into `frame` if it is newer than the one there.
bool takeNewerFrame(FrameSnapshot& frame);

// Called on the machine thread after each publication; it must not block.
void setFramePublishedHook(std::function<void()> hook);

}  // namespace sdlmachine
