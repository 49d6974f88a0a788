// The host's side of the mouse driver: motion in driver units and the buttons held.
#pragma once

#include <cstdint>

#include "platform/host/mouse_driver_state.h"

namespace sdlmachine {

using host::kDriverMaxX;
using host::kDriverMaxY;

// Moves the driver's position by whole driver units, clamped to its range. Any thread.
void moveHostMouse(int dx, int dy);

// Puts the driver's position at x, y in driver units, clamped to its range: a replay's mouse.
void placeHostMouse(int x, int y);

// Bit 0 left, bit 1 right, bit 2 middle. A button pressed is seen down by the game's next
// reading even when it is released before. Any thread.
void setHostMouseButtons(std::uint16_t bits);

// Lets go of every button, a press not yet read included (the window went to the background).
void dropHostMouseButtons();

}  // namespace sdlmachine
