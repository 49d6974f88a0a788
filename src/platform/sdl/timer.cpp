// Ports 43h, 40h and 20h, and the 1Ch vector: while 1Ch is hooked, the tick thread raises it at
// channel 0's rate. Pass-ons to the BIOS's handler and end-of-interrupts are counted.
#include "platform/interrupt_vectors.h"
#include "platform/ports.h"

#include <atomic>
#include <mutex>

#include "platform/host/tick_schedule.h"
#include "platform/host/timer_latch.h"
#include "platform/sdl/lockstep.h"
#include "platform/sdl/machine_wake.h"
#include "platform/sdl/tick_thread.h"
#include "platform/sdl/timer_chip.h"

namespace {

std::atomic<std::uint64_t> ticksRaised{0};
std::atomic<std::uint64_t> endOfInterrupts{0};
std::atomic<std::uint64_t> passOns{0};

void biosUserTimer() { passOns.fetch_add(1); }

// The channel 0 latch, and its divisor for the other threads once loaded.
std::mutex portMutex;
host::TimerLatch latch;
std::atomic<std::uint16_t> divisor{0};

// Held while the handler runs, so that once the vector changes the old handler is never running.
std::mutex vectorMutex;
InterruptHandler userTimerVector = &biosUserTimer;

sdlmachine::TickThread& tickThread()
{
    static sdlmachine::TickThread thread;
    return thread;
}

// In lockstep the tick thread only says a tick is due; the game's thread runs it.
std::atomic<bool> inLockstep{false};
std::atomic<std::uint64_t> ticksDue{0};
std::uint64_t ticksDelivered = 0;  // the machine thread's
std::atomic<int> lockstepSpeed{1};

// The tick thread's period for a divisor: a replay run fast ticks that many times as often.
std::uint32_t tickPeriod(std::uint16_t latched)
{
    return host::channel0PeriodClocks(latched) / static_cast<std::uint32_t>(lockstepSpeed.load());
}

void raiseUserTimer(std::int64_t)
{
    if (inLockstep.load()) {
        ticksDue.fetch_add(1);
        sdlmachine::wakeMachine();
        return;
    }
    {
        const std::lock_guard lock(vectorMutex);
        ticksRaised.fetch_add(1);
        if (userTimerVector != nullptr)
            userTimerVector();
    }
    sdlmachine::wakeMachine();
}

}  // namespace

void portOut(std::uint16_t port, std::uint8_t value)
{
    if (port == kPortInterruptController) {
        if (value == 0x20)
            endOfInterrupts.fetch_add(1);
        return;
    }
    const std::lock_guard lock(portMutex);
    if (latch.write(port, value)) {
        divisor.store(latch.divisor());
        tickThread().setPeriod(tickPeriod(latch.divisor()));
    }
}

InterruptHandler dosGetInterruptVector(std::uint8_t number)
{
    if (number != kUserTimerInterrupt)
        return nullptr;
    const std::lock_guard lock(vectorMutex);
    return userTimerVector;
}

void dosSetInterruptVector(std::uint8_t number, InterruptHandler handler)
{
    if (number != kUserTimerInterrupt)
        return;
    {
        const std::lock_guard lock(vectorMutex);
        userTimerVector = handler;
        ticksDue.store(0);
        ticksDelivered = 0;
    }
    // Ticks are raised only for the game's own handler; the BIOS's may go without.
    if (handler != &biosUserTimer && handler != nullptr) {
        if (!tickThread().running())
            tickThread().start(tickPeriod(divisor.load()), &raiseUserTimer);
    } else {
        tickThread().requestStop();
    }
}

void chainToInterruptHandler(InterruptHandler handler)
{
    if (handler != nullptr)
        handler();
}

namespace sdlmachine {

TimerRecord timerRecord()
{
    bool hooked;
    {
        const std::lock_guard lock(vectorMutex);
        hooked = userTimerVector != &biosUserTimer;
    }
    return {ticksRaised.load(), endOfInterrupts.load(), passOns.load(), divisor.load(), hooked};
}

InterruptHandler biosUserTimerHandler() { return &biosUserTimer; }

void setLockstep(bool on) { inLockstep.store(on); }
bool lockstep() { return inLockstep.load(); }

void setLockstepSpeed(int times)
{
    lockstepSpeed.store(times);
    tickThread().setPeriod(tickPeriod(divisor.load()));
}

std::optional<std::uint64_t> deliverDueTick()
{
    const std::lock_guard lock(vectorMutex);
    if (ticksDelivered >= ticksDue.load())
        return std::nullopt;
    ++ticksDelivered;
    ticksRaised.fetch_add(1);
    if (userTimerVector != nullptr)
        userTimerVector();
    return ticksDelivered;
}

bool userTimerHooked()
{
    const std::lock_guard lock(vectorMutex);
    return userTimerVector != &biosUserTimer;
}

void setTicksFrozen(bool frozen) { tickThread().setFrozen(frozen); }

void stopTickSource()
{
    tickThread().requestStop();
    tickThread().join();
}

}  // namespace sdlmachine
