// Channel 0 of the interval timer as the game programs it: a command byte on port 43h, then the
// divisor's low and high bytes on port 40h. Every machine decodes its port writes with this one.
#pragma once

#include <cstdint>

namespace host {

class TimerLatch {
public:
    // Takes a write to any port; only 43h and 40h concern it. True when the write completed a
    // divisor, which channel 0 counts with from then on.
    bool write(std::uint16_t port, std::uint8_t value);

    // As last loaded; 0 stands for 65,536 (see channel0PeriodClocks in tick_schedule.h).
    std::uint16_t divisor() const { return divisor_; }

private:
    std::uint16_t divisor_ = 0;
    std::uint16_t latched_ = 0;
    int bytesPending_ = 0;
};

}  // namespace host
