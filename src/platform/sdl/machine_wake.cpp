// The machine's wake-up count: an atomic that the machine thread sleeps on, without spinning.
#include "platform/sdl/machine_wake.h"

#include <atomic>
#include <cstdint>

namespace sdlmachine {

namespace {
std::atomic<std::uint32_t> wakeCount{0};
std::uint32_t wakeCountSeen = 0;  // the machine thread's own
}  // namespace

void wakeMachine()
{
    wakeCount.fetch_add(1, std::memory_order_release);
    wakeCount.notify_all();
}

void waitForWake()
{
    // Compared with the count at the last return, not at this call, so a wake-up that came
    // while the caller was testing its condition ends this wait at once.
    wakeCount.wait(wakeCountSeen, std::memory_order_acquire);
    wakeCountSeen = wakeCount.load(std::memory_order_acquire);
}

}  // namespace sdlmachine
