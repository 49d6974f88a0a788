// The interrupt vector table, through DOS, and calls into whatever owned a vector before.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kUserTimerInterrupt = 0x1C;

using InterruptHandler = void (*)();

// DOS function 35h: the handler that the vector points at now.
InterruptHandler dosGetInterruptVector(std::uint8_t number);

// DOS function 25h: from now on the machine runs `handler` for this interrupt. Interrupt 1Ch is
// raised once at every tick of timer channel 0, one call at a time.
void dosSetInterruptVector(std::uint8_t number, InterruptHandler handler);

// PUSHF, then a far call: runs `handler` as if its interrupt had been raised for it.
void chainToInterruptHandler(InterruptHandler handler);
