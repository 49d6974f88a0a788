// The tick source: a thread that sleeps to absolute deadlines and raises a tick at each one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace sdlmachine {

// The monotonic clock that the deadlines are on, in nanoseconds.
std::int64_t monotonicNowNs();

// Past this lateness (a suspended machine, a debugger) the lost time is not made up in a burst.
inline constexpr std::int64_t kGiveUpLatenessNs = 1000000000;

class TickThread {
public:
    // Called on the tick thread, one call at a time, with the deadline of the tick it raises.
    using TickFunction = std::function<void(std::int64_t deadlineNs)>;

    TickThread() = default;
    ~TickThread();
    TickThread(const TickThread&) = delete;
    TickThread& operator=(const TickThread&) = delete;

    // Starts raising ticks every periodClocks timer input clocks, the first one period from now.
    // A thread still winding down from an earlier stop is joined first.
    void start(std::uint32_t periodClocks, TickFunction onTick);

    // No tick is raised once this returns; the thread ends at its next deadline.
    void requestStop();
    void join();
    bool running() const;

    // A new period takes effect from the last deadline on.
    void setPeriod(std::uint32_t periodClocks);

    // While frozen no tick is raised; on thawing the deadlines start again one period from then.
    void setFrozen(bool frozen);

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    TickFunction onTick_;
    std::uint32_t periodClocks_ = 65536;
    bool stop_ = true;
    bool frozen_ = false;
};

}  // namespace sdlmachine
