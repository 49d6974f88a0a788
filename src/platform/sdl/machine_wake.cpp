// The machine's wake-up count, which the machine thread sleeps on, without spinning, for ever or
// up to a deadline: on Linux a futex on the count itself, so that a sleep to a tick's deadline is
// one system call; elsewhere a condition under a mutex.
#include "platform/sdl/machine_wake.h"

#include <cstdint>

#ifdef __linux__
#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/host/tick_schedule.h"
#else
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/sdl/tick_thread.h"
#endif

namespace sdlmachine {

#ifdef __linux__

namespace {
std::atomic<std::uint32_t> wakeCount{0};
std::uint32_t wakeCountSeen = 0;  // the machine thread's own
static_assert(sizeof(wakeCount) == sizeof(std::uint32_t) && std::atomic<std::uint32_t>::is_always_lock_free);

// Sleeps while the count is still the one seen at the last return, up to an absolute deadline on
// the monotonic clock (none: for ever).
void sleepWhileUnchanged(const timespec* deadline)
{
    for (;;) {
        const std::uint32_t now = wakeCount.load();
        if (now != wakeCountSeen) {
            wakeCountSeen = now;
            return;
        }
        // FUTEX_WAIT_BITSET takes an absolute time, on the monotonic clock; it returns at once if
        // the count moved since it was read.
        if (syscall(SYS_futex, &wakeCount, FUTEX_WAIT_BITSET_PRIVATE, now, deadline, nullptr,
                    FUTEX_BITSET_MATCH_ANY) == -1 &&
            errno == ETIMEDOUT) {
            wakeCountSeen = wakeCount.load();
            return;
        }
    }
}
}  // namespace

void wakeMachine()
{
    wakeCount.fetch_add(1);
    syscall(SYS_futex, &wakeCount, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

void waitForWake() { sleepWhileUnchanged(nullptr); }

void waitForWakeUntil(std::int64_t deadlineNs)
{
    timespec when{};
    when.tv_sec = static_cast<time_t>(deadlineNs / host::kNanosecondsPerSecond);
    when.tv_nsec = static_cast<long>(deadlineNs % host::kNanosecondsPerSecond);
    sleepWhileUnchanged(&when);
}

#else

namespace {
std::mutex wakeMutex;
std::condition_variable woken;
std::uint32_t wakeCount = 0;
std::uint32_t wakeCountSeen = 0;  // the machine thread's own

std::chrono::steady_clock::time_point steadyTimeOf(std::int64_t monotonicNs)
{
    return std::chrono::steady_clock::now() + std::chrono::nanoseconds(monotonicNs - monotonicNowNs());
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

#endif

}  // namespace sdlmachine
