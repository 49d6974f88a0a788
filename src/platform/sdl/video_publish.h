// The machine thread's side of showing the screen.
#pragma once

namespace sdlmachine {

// Publishes what of the framebuffer and colour registers differs from the last frame published
// (frame_exchange.h), when anything does.
void publishFrameIfChanged();

}  // namespace sdlmachine
