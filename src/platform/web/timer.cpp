// Ports 43h, 40h and 20h, and the 1Ch vector of the web machine. While 1Ch is hooked the ticks
// are counted in whole channel-0 periods from performance.now(), so the rate holds however the
// browser schedules the page; machineIdle raises each one that is due.
#include "platform/interrupt_vectors.h"
#include "platform/ports.h"

#include <emscripten.h>

#include "platform/host/tick_schedule.h"
#include "platform/host/timer_latch.h"
#include "platform/web/web_machine.h"

namespace {

constexpr double kNanosecondsPerMs = 1e6;
// Past this lateness (a suspended page, a debugger) the lost time is not made up in a burst.
constexpr double kGiveUpLatenessMs = 1000.0;

// What 1Ch holds at power-on: nothing on this machine waits for the ticks passed on to it.
void biosUserTimer() {}

InterruptHandler userTimerVector = &biosUserTimer;

host::TimerLatch latch;

// Tick k is due at startMs + k periods; a new period or a thaw starts counting again.
struct TickSchedule {
    bool running = false;
    bool frozen = false;
    double startMs = 0.0;
    std::uint64_t ticks = 0;  // raised since startMs
    std::uint32_t periodClocks = 65536;

    double dueMs(std::uint64_t tick) const
    {
        return startMs + static_cast<double>(host::tickOffsetNs(tick, periodClocks)) / kNanosecondsPerMs;
    }
    void restart(double nowMs)
    {
        startMs = nowMs;
        ticks = 0;
    }
};

TickSchedule schedule;
std::uint64_t ticksHooked = 0;  // raised since the game's handler was hooked
int rateTimes = 1;              // a replay run fast ticks that many times as often

std::uint32_t periodOf(std::uint16_t divisor)
{
    return host::channel0PeriodClocks(divisor) / static_cast<std::uint32_t>(rateTimes);
}

bool ownHandlerHooked() { return userTimerVector != &biosUserTimer && userTimerVector != nullptr; }

}  // namespace

void portOut(std::uint16_t port, std::uint8_t value)
{
    if (latch.write(port, value)) {
        // The new rate counts from the last tick on.
        schedule.startMs = schedule.dueMs(schedule.ticks);
        schedule.ticks = 0;
        schedule.periodClocks = periodOf(latch.divisor());
    }
    // 20h to port 20h ends the interrupt: nothing is pending on this machine.
}

InterruptHandler dosGetInterruptVector(std::uint8_t number)
{
    return number == kUserTimerInterrupt ? userTimerVector : nullptr;
}

void dosSetInterruptVector(std::uint8_t number, InterruptHandler handler)
{
    if (number != kUserTimerInterrupt)
        return;
    userTimerVector = handler;
    // Ticks are raised only for the game's own handler; the BIOS's may go without.
    const bool wasRunning = schedule.running;
    schedule.running = ownHandlerHooked();
    if (schedule.running && !wasRunning) {
        ticksHooked = 0;
        schedule.periodClocks = periodOf(latch.divisor());
        schedule.restart(emscripten_get_now());
    }
}

void chainToInterruptHandler(InterruptHandler handler)
{
    if (handler != nullptr)
        handler();
}

namespace webmachine {

bool raiseDueTick(double nowMs)
{
    if (!schedule.running || schedule.frozen)
        return false;
    const double due = schedule.dueMs(schedule.ticks + 1);
    if (nowMs < due)
        return false;
    if (nowMs - due > kGiveUpLatenessMs) {
        schedule.restart(nowMs);
        return false;
    }
    ++schedule.ticks;
    ++ticksHooked;
    userTimerVector();
    return true;
}

std::uint64_t ticksSinceHooked() { return ticksHooked; }

void setTickRateTimes(int times)
{
    // The new rate counts from the last tick on.
    schedule.startMs = schedule.dueMs(schedule.ticks);
    schedule.ticks = 0;
    rateTimes = times;
    schedule.periodClocks = periodOf(latch.divisor());
}

double msUntilNextTick(double nowMs)
{
    if (!schedule.running || schedule.frozen)
        return -1.0;
    const double wait = schedule.dueMs(schedule.ticks + 1) - nowMs;
    return wait > 0.0 ? wait : 0.0;
}

void setTicksFrozen(bool frozen)
{
    if (schedule.frozen && !frozen)
        schedule.restart(emscripten_get_now());
    schedule.frozen = frozen;
}

}  // namespace webmachine
