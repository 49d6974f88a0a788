// seedRandom and randomBelow over the machine's rand().
#include "base/random.h"

#include "platform/clock.h"
#include "platform/random.h"

void seedRandom() { randomSeed(static_cast<std::uint16_t>(clockCalendarSeconds())); }

std::int16_t randomBelow(std::int16_t n) { return static_cast<std::int16_t>(randomNext() % n); }
