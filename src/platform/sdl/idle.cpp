// machineIdle on the SDL machine: show what the game drew, then sleep until something changes;
// in lockstep, until the next tick, which it delivers.
#include "platform/idle.h"

#include "platform/host/recorder.h"
#include "platform/sdl/lockstep.h"
#include "platform/sdl/machine_control.h"
#include "platform/sdl/machine_wake.h"
#include "platform/sdl/video_publish.h"

namespace sdlmachine {

namespace {
std::function<void(std::uint64_t)> tickFeeder;
}

void setTickFeeder(std::function<void(std::uint64_t tick)> feeder) { tickFeeder = std::move(feeder); }

}  // namespace sdlmachine

void machineIdle()
{
    using namespace sdlmachine;
    publishFrameIfChanged();
    if (!lockstep() || !userTimerHooked()) {
        waitForWake();
        return;
    }
    for (;;) {
        if (const auto tick = deliverDueTick()) {
            if (tickFeeder)
                tickFeeder(*tick);
            const bool quitting = quitRequested();
            latchMouseForTick(quitting);
            latchConsoleForTick(quitting);
            host::recorder::tickDelivered(*tick);
            return;
        }
        waitForWake();
    }
}
