// The game's two random operations.
#pragma once

#include <cstdint>

// Seeds the generator with the calendar time's low 16 bits.
void seedRandom();

// The generator's next value modulo n: 0 to n - 1. n >= 1.
std::int16_t randomBelow(std::int16_t n);
