// The mouse services over the driver: screen pixels, the left and right buttons, and the waits.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t kLeftButton = 1;
inline constexpr std::uint16_t kRightButton = 2;

// The number of buttons when a driver is there, else 0.
std::int16_t mouseReset();
void mouseShowPointer(std::uint8_t show);
std::int16_t mouseGetX();
std::int16_t mouseGetY();
// Position in screen pixels and button bits, from one reading of the driver.
void mouseGetState(std::int16_t& x, std::int16_t& y, std::uint16_t& buttons);
std::uint16_t mouseButtons();
void mouseWaitRelease();
std::uint16_t mouseWaitClick();
void mouseWaitLeftClick(std::int16_t& x, std::int16_t& y, std::uint16_t& buttons);
void mouseSetPosition(std::int16_t x, std::int16_t y);
