// The pacing timer: channel 0 at the game's rate, with interrupt 1Ch counting tickCountdown down.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/interrupt_vectors.h"

inline constexpr std::uint32_t kTimerInputHz = 1193180;
inline constexpr std::int16_t kGameTickRate = 200;

// The one datum shared with the tick handler; every access is indivisible.
extern std::atomic<std::uint32_t> tickCountdown;
extern std::uint16_t timerDivisor;
extern std::uint32_t clockSum;
extern InterruptHandler previousTickHandler;

// rate: 19 to 32767 ticks a second, so that the divisor fits in 16 bits.
void installTickTimer(std::int16_t rate);
void removeTickTimer();
void delayTicks(std::uint32_t n);
void tickHandler();
