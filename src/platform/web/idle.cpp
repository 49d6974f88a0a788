// machineIdle on the web machine: hand the page what the game drew, raise the tick that is due,
// or else give the browser its thread back until the next one. At most one tick an idle, with the
// input latched at it, so that a tick is the same tick a replay on the headless machine counts.
#include "platform/idle.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/host/recorder.h"
#include "platform/web/saved_files.h"
#include "platform/web/web_machine.h"

namespace {
// Without a tick to wait for (frozen), the game still looks at its input now and then.
constexpr unsigned kWaitWithoutTicksMs = 50;
// Waking for every 5 ms tick costs the browser more than a display shows: the page sleeps at least
// this long, and the ticks that fell due meanwhile are raised one after the other, none lost.
constexpr unsigned kShortestSleepMs = 12;

std::function<void(std::uint64_t)> tickFeeder;

bool raiseTickAndLatch()
{
    if (!webmachine::raiseDueTick(emscripten_get_now()))
        return false;
    const std::uint64_t tick = webmachine::ticksSinceHooked();
    if (tickFeeder)
        tickFeeder(tick);
    webmachine::latchMouseForTick();
    host::recorder::tickDelivered(tick);
    return true;
}
}  // namespace

namespace webmachine {
void setTickFeeder(std::function<void(std::uint64_t tick)> feeder) { tickFeeder = std::move(feeder); }
}  // namespace webmachine

void machineIdle()
{
    webmachine::publishFrameIfChanged();
    webpage::keepAppendedFiles();
    if (raiseTickAndLatch())
        return;
    const double wait = webmachine::msUntilNextTick(emscripten_get_now());
    // The page's events (keys, the mouse, a frame to draw) are handled during the sleep.
    emscripten_sleep(wait < 0.0 ? kWaitWithoutTicksMs
                                : std::max(kShortestSleepMs, static_cast<unsigned>(std::ceil(wait))));
    raiseTickAndLatch();
}
