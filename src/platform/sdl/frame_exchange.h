// The frame that the machine publishes and the host shows: the screen and the colour registers,
// handed over a changed part at a time.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/host/screen_change.h"
#include "platform/host/vga.h"

namespace sdlmachine {

struct FrameSnapshot : host::Screen {
    std::uint64_t generation = 0;  // 0: nothing published yet
};

// The host, its one taker: brings `frame` up to date with the newest frame if that is newer, and
// gives the part of it that changed since the last take (all of it at the first).
bool takeNewerFrame(FrameSnapshot& frame, host::ScreenChange& changed);

// The machine thread publishes with publishFrameIfChanged (video_publish.h). The hook is called on
// it after each publication; it must not block.
void setFramePublishedHook(std::function<void()> hook);

}  // namespace sdlmachine
