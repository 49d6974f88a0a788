// A colour register's 6-bit intensity as today's displays show it in 8 bits: one rule for every
// machine and tool that turns the screen into pixels.
#pragma once

#include <cstdint>

// 0 to 63 onto 0 to 255, to the nearest: 32 shows as 130.
constexpr std::uint8_t eightBitIntensity(std::uint8_t sixBit)
{
    return static_cast<std::uint8_t>((sixBit * 255 + 31) / 63);
}
