// The keyboard over the DOS console.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kKeyEscape = 27;
inline constexpr std::int16_t kKeySpace = 32;
inline constexpr std::int16_t kKeyPlus = 43;
inline constexpr std::int16_t kKeyMinus = 45;
inline constexpr std::int16_t kKeyLeft = 75;   // scan code 4Bh
inline constexpr std::int16_t kKeyRight = 77;  // scan code 4Dh

// 0 at once when no key waits; else the character, or an extended key's scan code alone.
std::int16_t readKey();
