// The C library's pseudo-random generator: srand and rand.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kRandomMax = 32767;

// srand: starts the sequence from a 16-bit seed.
void randomSeed(std::uint16_t seed);

// rand: the next value of the sequence, 0 to kRandomMax.
std::int16_t randomNext();
