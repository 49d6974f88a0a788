// The clock a script gives the game: a date and time at a tick, run on by the game's ticks as the
// headless machine runs it (channel 0's period a tick, whole seconds counted from there).
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace host {

struct ScriptClock {
    LocalDateTime at{2000, 1, 1, 0, 0, 0};
    std::uint64_t tick = 0;  // the game timer's tick that `at` holds from
};

// A date and time taken as universal time, in seconds since 1970, and back.
std::int64_t secondsOf(const LocalDateTime& time);
LocalDateTime dateTimeOf(std::int64_t seconds);

// What the clock reads at `tick` (never before clock.tick) under the game's 200 Hz timer.
std::int64_t scriptClockSeconds(const ScriptClock& clock, std::uint64_t tick);

// The machine's clock services read this clock while one is set: a replay in the window.
void useScriptClock(const ScriptClock& clock);
void setScriptClockTick(std::uint64_t tick);
bool scriptClockInUse();
std::int64_t scriptClockNow();

}  // namespace host
