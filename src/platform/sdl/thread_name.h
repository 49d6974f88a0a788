// Names the calling thread, as tools like top and the CPU benchmark show it (Linux only).
#pragma once

namespace sdlmachine {

// At most 15 characters.
void nameThisThread(const char* name);

}  // namespace sdlmachine
