// The headless clock: a start-up date and time that advances with the timer's input clocks.
#include "platform/clock.h"

#include <chrono>

#include "platform/headless/machine_state.h"
#include "platform/host/tick_schedule.h"

using headless::machine;

namespace {

std::int64_t startSeconds()
{
    using namespace std::chrono;
    const LocalDateTime& c = machine().startClock;
    const sys_days day = year{c.year} / month{static_cast<unsigned>(c.month)} / c.day;
    return day.time_since_epoch().count() * 86400LL + c.hour * 3600LL + c.minute * 60LL + c.second;
}

std::int64_t nowSeconds()
{
    return startSeconds() + static_cast<std::int64_t>(machine().inputClocks / host::kTimerInputHz);
}

}  // namespace

std::uint32_t clockCalendarSeconds() { return static_cast<std::uint32_t>(nowSeconds()); }

LocalDateTime clockLocalDateTime()
{
    using namespace std::chrono;
    const std::int64_t seconds = nowSeconds();
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const year_month_day date{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
}

namespace headless {
void setClock(const LocalDateTime& start) { machine().startClock = start; }
}  // namespace headless
