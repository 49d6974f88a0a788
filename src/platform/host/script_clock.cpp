// The script's clock: calendar arithmetic in whole days and seconds.
#include "platform/host/script_clock.h"

#include <chrono>

namespace host {

namespace {
// Converts between calendar time and seconds, and runs a script's clock from the tick count.
// useScriptClock and setScriptClockTick store the clock and the tick in this file's variables, and
// scriptClockNow combines them. The stored tick must have reached the clock's own tick before the
// time is read, since their difference is unsigned.
constexpr std::uint64_t kTimerInputHz = 1193180;
constexpr std::uint64_t kGameTickClocks = 5965;  // the game's 200 Hz divisor
constexpr std::int64_t kSecondsADay = 86400;

bool inUse = false;
ScriptClock current;
std::uint64_t currentTick = 0;
}  // namespace

std::int64_t secondsOf(const LocalDateTime& c)
{
    using namespace std::chrono;
    const sys_days day = year{c.year} / month{static_cast<unsigned>(c.month)} / c.day;
    return day.time_since_epoch().count() * kSecondsADay + c.hour * 3600LL + c.minute * 60LL + c.second;
}

LocalDateTime dateTimeOf(std::int64_t seconds)
{
    using namespace std::chrono;
    std::int64_t days = seconds / kSecondsADay;
    std::int64_t rest = seconds % kSecondsADay;
    // Division rounds toward zero, so times before 1970 need a step back: -1 becomes day -1 and
    // second 86399, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kSecondsADay;
        --days;
    }
    const year_month_day date{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
}

std::int64_t scriptClockSeconds(const ScriptClock& clock, std::uint64_t tick)
{
    // Whole seconds are cut from the total, so no rounding error builds up: 200 ticks are 1193000
    // clocks and 0 seconds, 201 are 1198965 and 1 second.
    const std::uint64_t clocks = (tick - clock.tick) * kGameTickClocks;
    return secondsOf(clock.at) + static_cast<std::int64_t>(clocks / kTimerInputHz);
}

void useScriptClock(const ScriptClock& clock)
{
    inUse = true;
    current = clock;
}

void setScriptClockTick(std::uint64_t tick) { currentTick = tick; }
bool scriptClockInUse() { return inUse; }
std::int64_t scriptClockNow() { return scriptClockSeconds(current, currentTick); }

}  // namespace host
