// The linear congruential generator of the DOS compilers' rand(), shared by every backend.
#pragma once

#include <cstdint>

struct RandSequence {
    std::uint32_t state = 1;

    void seed(std::uint16_t value) { state = value; }

    std::int16_t next()
    {
        state = state * 0x015A4E35u + 1u;
        return static_cast<std::int16_t>((state >> 16) & 0x7FFFu);
    }
};
