// The small services of a machine on a real host (the SDL window, the browser): the clock, rand()
// and the far heap, from the C library.
#include "platform/clock.h"
#include "platform/far_heap.h"
#include "platform/host/recorder.h"
#include "platform/host/script_clock.h"
#include "platform/rand_sequence.h"
#include "platform/random.h"

#include <cstdlib>
#include <ctime>

namespace {
RandSequence sequence;  // the game's thread's
}

std::uint32_t clockCalendarSeconds()
{
    const auto seconds = static_cast<std::uint32_t>(host::scriptClockInUse() ? host::scriptClockNow() : std::time(nullptr));
    host::recorder::calendarSecondsRead(seconds);
    return seconds;
}

LocalDateTime clockLocalDateTime()
{
    if (host::scriptClockInUse())
        return host::dateTimeOf(host::scriptClockNow());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    const LocalDateTime reading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour,        local.tm_min,    local.tm_sec};
    host::recorder::localTimeRead(reading);
    return reading;
}

void randomSeed(std::uint16_t seed) { sequence.seed(seed); }
std::int16_t randomNext() { return sequence.next(); }

void* farAlloc(std::size_t bytes) { return std::malloc(bytes == 0 ? 1 : bytes); }
void farFree(void* block) { std::free(block); }
