// The tick thread. It sleeps with clock_nanosleep to absolute deadlines on the monotonic clock,
// with the host's timers made fine (FineTimer), and counts its deadlines in whole periods, so it
// neither drifts nor spins. A late wake-up delivers the ticks that are due one after another. It
// asks for real-time priority unless the settings say not to.
#include "platform/sdl/tick_thread.h"

#include <cerrno>
#include <ctime>

#include "platform/host/tick_schedule.h"
#include "platform/sdl/fine_timer.h"
#include "platform/sdl/thread_name.h"
#include "platform/sdl/thread_priority.h"


namespace sdlmachine {

using host::kNanosecondsPerSecond;

namespace {

void sleepUntil(std::int64_t deadlineNs)
{
#if defined(CLOCK_MONOTONIC) && defined(TIMER_ABSTIME) && !defined(__APPLE__)
    timespec when{};
    when.tv_sec = static_cast<time_t>(deadlineNs / kNanosecondsPerSecond);
    when.tv_nsec = static_cast<long>(deadlineNs % kNanosecondsPerSecond);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr) == EINTR) {
    }
#else
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(deadlineNs)));
#endif
}

}  // namespace

std::int64_t monotonicNowNs()
{
#if defined(CLOCK_MONOTONIC) && !defined(__APPLE__)
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
#else
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

TickThread::~TickThread()
{
    requestStop();
    join();
}

void TickThread::start(std::uint32_t periodClocks, TickFunction onTick)
{
    requestStop();
    join();
    const std::lock_guard lock(mutex_);
    onTick_ = std::move(onTick);
    periodClocks_ = periodClocks;
    stop_ = false;
    thread_ = std::thread([this] { run(); });
}

void TickThread::requestStop()
{
    const std::lock_guard lock(mutex_);
    stop_ = true;
    changed_.notify_all();
}

void TickThread::join()
{
    if (thread_.joinable())
        thread_.join();
}

bool TickThread::running() const
{
    const std::lock_guard lock(mutex_);
    return !stop_;
}

void TickThread::setPeriod(std::uint32_t periodClocks)
{
    const std::lock_guard lock(mutex_);
    periodClocks_ = periodClocks;
}

void TickThread::setFrozen(bool frozen)
{
    const std::lock_guard lock(mutex_);
    frozen_ = frozen;
    changed_.notify_all();
}

void TickThread::run()
{
    const FineTimer fineTimer;
    nameThisThread("brickfall-ticks");
    const RaisedPriority priority;
    std::unique_lock lock(mutex_);
    host::TickDeadlines deadlines;
    deadlines.setPeriod(periodClocks_);
    deadlines.restart(monotonicNowNs());
    for (;;) {
        if (stop_)
            return;
        if (frozen_) {
            changed_.wait(lock, [this] { return stop_ || !frozen_; });
            deadlines.restart(monotonicNowNs());
            continue;
        }
        deadlines.setPeriod(periodClocks_);
        const std::int64_t deadline = deadlines.next();
        lock.unlock();
        sleepUntil(deadline);
        lock.lock();
        if (stop_ || frozen_)
            continue;
        if (monotonicNowNs() - deadline > kGiveUpLatenessNs) {
            deadlines.restart(monotonicNowNs());
            continue;
        }
        deadlines.advance();
        // Under the lock: a stop or a freeze that returned has no tick after it.
        onTick_(deadline);
    }
}

}  // namespace sdlmachine
