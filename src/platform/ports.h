// The I/O ports the game writes: the interval timer (43h, 40h) and the interrupt controller (20h).
#pragma once

#include <cstdint>

inline constexpr std::uint16_t kPortTimerCommand = 0x43;
inline constexpr std::uint16_t kPortTimerChannel0 = 0x40;
inline constexpr std::uint16_t kPortInterruptController = 0x20;

// OUT port, value. Channel 0 takes its divisor as two writes to 40h, low byte first, after a
// command byte on 43h; 20h written to port 20h ends the interrupt being serviced.
void portOut(std::uint16_t port, std::uint8_t value);
