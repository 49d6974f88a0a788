// The host's side of the mouse driver: motion in driver units and the buttons held.
#pragma once

#include <cstdint>

namespace sdlmachine {

inline constexpr int kDriverMaxX = 639;
inline constexpr int kDriverMaxY = 199;

// Moves the driver's position by whole driver units, clamped to its range. Any thread.
void moveHostMouse(int dx, int dy);

// Bit 0 left, bit 1 right, bit 2 middle. A button pressed is seen down by the game's next
// reading even when it is released before. Any thread.
void setHostMouseButtons(std::uint16_t bits);

// Lets go of every button, a press not yet read included (the window went to the background).
void dropHostMouseButtons();

}  // namespace sdlmachine
