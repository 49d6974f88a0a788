// The machine's wake-up count under a mutex, with a condition that the machine thread sleeps on,
// without spinning, for ever or up to a deadline.
#include "platform/sdl/machine_wake.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/sdl/tick_thread.h"

namespace sdlmachine {

namespace {
std::mutex wakeMutex;
std::condition_variable woken;
std::uint32_t wakeCount = 0;
std::uint32_t wakeCountSeen = 0;  // the machine thread's own

std::chrono::steady_clock::time_point steadyTimeOf(std::int64_t monotonicNs)
{
#ifdef __linux__
    // The C++ library's steady clock is CLOCK_MONOTONIC here, the deadlines' own clock.
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(monotonicNs));
#else
    return std::chrono::steady_clock::now() + std::chrono::nanoseconds(monotonicNs - monotonicNowNs());
#endif
}
}  // namespace

void wakeMachine()
{
    {
        const std::lock_guard lock(wakeMutex);
        ++wakeCount;
    }
    woken.notify_all();
}

// Compared with the count at the last return, not at this call, so a wake-up that came while the
// caller was testing its condition ends the wait at once.
void waitForWake()
{
    std::unique_lock lock(wakeMutex);
    woken.wait(lock, [] { return wakeCount != wakeCountSeen; });
    wakeCountSeen = wakeCount;
}

void waitForWakeUntil(std::int64_t deadlineNs)
{
    std::unique_lock lock(wakeMutex);
    woken.wait_until(lock, steadyTimeOf(deadlineNs), [] { return wakeCount != wakeCountSeen; });
    wakeCountSeen = wakeCount;
}

}  // namespace sdlmachine
