// Ports 43h, 40h and 20h, and the 1Ch vector: while 1Ch is hooked, it is raised at channel 0's
// rate, by the tick thread, or in lockstep by the game's own thread at its idle. Pass-ons to the
// BIOS's handler and end-of-interrupts are counted.
#include "platform/interrupt_vectors.h"
#include "platform/ports.h"

#include <atomic>
#include <mutex>
#include <optional>

#include "platform/host/tick_schedule.h"
#include "platform/host/timer_latch.h"
#include "platform/sdl/lockstep.h"
#include "platform/sdl/fine_timer.h"
#include "platform/sdl/machine_wake.h"
#include "platform/sdl/thread_priority.h"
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

// In lockstep the game's thread sleeps to each deadline itself and runs the tick there: one wake
// a tick, and no thread but the game's. The host's thread may freeze the ticks or change their rate.
std::atomic<bool> inLockstep{false};
std::atomic<int> lockstepSpeed{1};
std::mutex lockstepMutex;
host::TickDeadlines lockstepDeadlines;
bool lockstepFrozen = false;
bool lockstepThawed = false;       // the deadlines start again from the next look
std::uint64_t ticksDelivered = 0;  // the machine thread's

// While the game's handler is hooked in lockstep, the game's thread is the one that must wake on
// time: its sleeps made fine and its priority raised, as the tick thread's are.
struct TickingThread {
    sdlmachine::FineTimer fineTimer;
    sdlmachine::RaisedPriority priority;
};
std::optional<TickingThread> tickingThread;  // the machine thread's

// The tick thread's period for a divisor: a replay run fast ticks that many times as often.
std::uint32_t tickPeriod(std::uint16_t latched)
{
    return host::channel0PeriodClocks(latched) / static_cast<std::uint32_t>(lockstepSpeed.load());
}

void setTickPeriod(std::uint32_t period)
{
    tickThread().setPeriod(period);
    const std::lock_guard lock(lockstepMutex);
    lockstepDeadlines.setPeriod(period);
}

void raiseUserTimer(std::int64_t)
{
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
        setTickPeriod(tickPeriod(latch.divisor()));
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
        ticksDelivered = 0;
    }
    // Ticks are raised only for the game's own handler; the BIOS's may go without.
    const bool gamesHandler = handler != &biosUserTimer && handler != nullptr;
    if (inLockstep.load()) {
        if (!gamesHandler) {
            tickingThread.reset();
            return;
        }
        if (!tickingThread)
            tickingThread.emplace();
        const std::lock_guard lock(lockstepMutex);
        lockstepDeadlines.restart(sdlmachine::monotonicNowNs());
        return;
    }
    if (gamesHandler) {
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
    setTickPeriod(tickPeriod(divisor.load()));
    wakeMachine();  // a sleep to the old deadline may be too long now
}

TickDelivery deliverDueTick()
{
    std::int64_t deadline = 0;
    {
        const std::lock_guard lock(lockstepMutex);
        if (lockstepFrozen)
            return {std::nullopt, kNoDeadline};
        const std::int64_t now = monotonicNowNs();
        if (lockstepThawed) {
            lockstepDeadlines.restart(now);
            lockstepThawed = false;
        }
        deadline = lockstepDeadlines.next();
        if (now < deadline)
            return {std::nullopt, deadline};
        if (now - deadline > kGiveUpLatenessNs) {
            lockstepDeadlines.restart(now);
            return {std::nullopt, lockstepDeadlines.next()};
        }
        lockstepDeadlines.advance();
    }
    const std::lock_guard lock(vectorMutex);
    ++ticksDelivered;
    ticksRaised.fetch_add(1);
    if (userTimerVector != nullptr)
        userTimerVector();
    return {ticksDelivered, deadline};
}

bool userTimerHooked()
{
    const std::lock_guard lock(vectorMutex);
    return userTimerVector != &biosUserTimer;
}

void setTicksFrozen(bool frozen)
{
    tickThread().setFrozen(frozen);
    const std::lock_guard lock(lockstepMutex);
    lockstepThawed = lockstepThawed || (lockstepFrozen && !frozen);
    lockstepFrozen = frozen;
}

void stopTickSource()
{
    tickThread().requestStop();
    tickThread().join();
}

}  // namespace sdlmachine
