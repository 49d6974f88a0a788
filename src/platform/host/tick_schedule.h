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

}  // namespace host
