// The system clock: calendar seconds, and the local date and time.
#pragma once

#include <cstdint>

struct LocalDateTime {
    int year;    // e.g. 2005
    int month;   // 1..12
    int day;     // 1..31
    int hour;    // 0..23
    int minute;  // 0..59
    int second;  // 0..59
};

// time(): whole seconds of calendar time.
std::uint32_t clockCalendarSeconds();

// The local date and time from one reading of the clock, so that the two always agree.
LocalDateTime clockLocalDateTime();
