// machineIdle on the web machine: hand the page what the game drew, raise the tick that is due,
// or else give the browser its thread back until the next one.
#include "platform/idle.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/web/saved_files.h"
#include "platform/web/web_machine.h"

namespace {
// Without a tick to wait for (frozen), the game still looks at its input now and then.
constexpr unsigned kWaitWithoutTicksMs = 50;
// Waking for every 5 ms tick costs the browser more than a display shows: the page sleeps at least
// this long, and the ticks that fell due meanwhile are raised one after the other, none lost.
constexpr unsigned kShortestSleepMs = 12;
}  // namespace

void machineIdle()
{
    webmachine::publishFrameIfChanged();
    webpage::keepAppendedFiles();
    if (webmachine::raiseDueTick(emscripten_get_now()))
        return;
    const double wait = webmachine::msUntilNextTick(emscripten_get_now());
    // The page's events (keys, the mouse, a frame to draw) are handled during the sleep.
    emscripten_sleep(wait < 0.0 ? kWaitWithoutTicksMs
                                : std::max(kShortestSleepMs, static_cast<unsigned>(std::ceil(wait))));
    webmachine::raiseDueTick(emscripten_get_now());
}
