// When channel 0 ticks: deadlines in whole timer periods from a start, so that they never drift.
#pragma once

#include <cstdint>

namespace host {

inline constexpr std::uint64_t kTimerInputHz = 1193180;
inline constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

// Input clocks per tick for a divisor as loaded into channel 0: 0 stands for 65,536.
constexpr std::uint32_t channel0PeriodClocks(std::uint16_t divisor)
{
    return divisor == 0 ? 65536u : divisor;
}

// Nanoseconds from the start to tick number `ticks`, rounded down, computed from the whole
// count of input clocks so that no rounding error builds up from tick to tick.
constexpr std::int64_t tickOffsetNs(std::uint64_t ticks, std::uint32_t periodClocks)
{
    const std::uint64_t clocks = ticks * periodClocks;
    const std::uint64_t seconds = clocks / kTimerInputHz;
    const std::uint64_t rest = clocks % kTimerInputHz;
    return static_cast<std::int64_t>(seconds) * kNanosecondsPerSecond +
           static_cast<std::int64_t>(rest * static_cast<std::uint64_t>(kNanosecondsPerSecond) / kTimerInputHz);
}

// A tick source's deadlines on a monotonic clock: counted in whole periods from a start, so that
// they never drift; a new period carries on from the last deadline counted.
class TickDeadlines {
public:
    // The first deadline one period after `nowNs`.
    void restart(std::int64_t nowNs)
    {
        startNs_ = nowNs;
        ticks_ = 0;
    }

    void setPeriod(std::uint32_t periodClocks)
    {
        if (periodClocks == periodClocks_)
            return;
        startNs_ += tickOffsetNs(ticks_, periodClocks_);
        ticks_ = 0;
        periodClocks_ = periodClocks;
    }

    std::int64_t next() const { return startNs_ + tickOffsetNs(ticks_ + 1, periodClocks_); }
    void advance() { ++ticks_; }

private:
    std::int64_t startNs_ = 0;
    std::uint64_t ticks_ = 0;  // counted since the start
    std::uint32_t periodClocks_ = 65536;
};

}  // namespace host
