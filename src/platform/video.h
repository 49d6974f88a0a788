// The VGA adapter as the game sees it: mode switches, the mode 13h framebuffer and the DAC.
#pragma once

#include <cstdint>
#include <span>

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kFramebufferSize = kScreenWidth * kScreenHeight;

// Interrupt 10h, AH = 00h, AL = 13h. Notes the mode in force at the first change so that
// videoRestoreStartupMode can go back to it. Called once, at start-up.
void videoEnterMode13h();

// Interrupt 10h, AH = 00h with the mode noted by videoEnterMode13h; does nothing if the mode was
// never changed. Called once, on the way out.
void videoRestoreStartupMode();

// The 64,000 bytes at A000:0000, one palette index a pixel, row after row. Writes show at once.
std::span<std::uint8_t, kFramebufferSize> videoFramebuffer();

// The same 64,000 bytes, for writes that stay within screen rows first to last: a host that shows
// the screen then looks for what changed only in those rows.
std::span<std::uint8_t, kFramebufferSize> videoFramebufferRows(int first, int last);

// False while nothing will ever look at the framebuffer (a scripted run that takes no picture of
// it): what the game writes there is then never seen, and the game never reads it back.
bool videoFramebufferWatched();

// Interrupt 10h, AX = 1012h: loads `count` colour registers from `first` on, three 6-bit
// intensities (red, green, blue) each, from `triples`.
void videoSetColourRegisters(int first, int count, const std::uint8_t* triples);
