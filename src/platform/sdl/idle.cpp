// machineIdle on the SDL machine: show what the game drew, then sleep until something changes;
// in lockstep, to the next tick's deadline, and deliver that tick.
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
        const TickDelivery delivery = deliverDueTick();
        if (const auto tick = delivery.tick) {
            if (tickFeeder)
                tickFeeder(*tick);
            const bool quitting = quitRequested();
            latchMouseForTick(quitting);
            latchConsoleForTick(quitting);
            host::recorder::tickDelivered(*tick);
            return;
        }
        if (delivery.deadlineNs == kNoDeadline)
            waitForWake();
        else
            waitForWakeUntil(delivery.deadlineNs);
    }
}
