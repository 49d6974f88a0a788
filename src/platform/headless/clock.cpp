// The headless clock: a start-up date and time that advances with the timer's input clocks.
#include "platform/clock.h"

#include "platform/headless/machine_state.h"
#include "platform/host/script_clock.h"
#include "platform/host/tick_schedule.h"

using headless::machine;

namespace {

std::int64_t nowSeconds()
{
    const auto& m = machine();
    return host::secondsOf(m.startClock) +
           static_cast<std::int64_t>((m.inputClocks - m.startClockInputClocks) / host::kTimerInputHz);
}

}  // namespace

std::uint32_t clockCalendarSeconds() { return static_cast<std::uint32_t>(nowSeconds()); }

LocalDateTime clockLocalDateTime() { return host::dateTimeOf(nowSeconds()); }

namespace headless {
void setClock(const LocalDateTime& start) { machine().startClock = start; }

void setClockNow(const LocalDateTime& now)
{
    machine().startClock = now;
    machine().startClockInputClocks = machine().inputClocks;
}
}  // namespace headless
