// Fine timers on Windows: the system timer at 1 ms instead of its usual 15.6 ms, or a 200 Hz tick
// would sleep three periods at a time.
#include "platform/sdl/fine_timer.h"

#include <windows.h>

#include <timeapi.h>

namespace sdlmachine {

FineTimer::FineTimer() { ::timeBeginPeriod(1); }

FineTimer::~FineTimer() { ::timeEndPeriod(1); }

}  // namespace sdlmachine
