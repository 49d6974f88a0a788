// The machine thread's side of showing the screen.
#pragma once

namespace sdlmachine {

// Publishes the framebuffer and colour registers when they differ from the last frame published.
void publishFrameIfChanged();

}  // namespace sdlmachine
