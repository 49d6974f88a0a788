// The channel 0 latch: the divisor is loaded when its high byte arrives.
#include "platform/host/timer_latch.h"

#include "platform/ports.h"

namespace host {

bool TimerLatch::write(std::uint16_t port, std::uint8_t value)
{
    if (port == kPortTimerCommand) {
        bytesPending_ = 2;
        return false;
    }
    if (port != kPortTimerChannel0 || bytesPending_ == 0)
        return false;
    latched_ = bytesPending_ == 2 ? value : static_cast<std::uint16_t>(latched_ | (value << 8));
    if (--bytesPending_ != 0)
        return false;
    divisor_ = latched_;
    return true;
}

}  // namespace host
