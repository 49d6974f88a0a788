// The mouse driver on interrupt 33h, functions 0 to 4, in driver units (0..639 across, 0..199 down).
#pragma once

#include <cstdint>

struct MouseDriverStatus {
    std::uint16_t present;  // AX of function 0: 0 when no driver is installed
    std::uint16_t buttons;  // BX of function 0: the number of buttons
};

struct MouseDriverReading {
    std::uint16_t buttons;  // BX: bit 0 left, bit 1 right, bit 2 middle
    std::uint16_t x;        // CX: horizontal position, driver units
    std::uint16_t y;        // DX: vertical position
};

// Function 0: resets the driver and tells whether it is there.
MouseDriverStatus mouseDriverReset();

// Function 1: shows the pointer.
void mouseDriverShowPointer();

// Function 2: hides the pointer.
void mouseDriverHidePointer();

// Function 3: position and buttons, as of now. Never waits.
MouseDriverReading mouseDriverRead();

// Function 4: moves the pointer; later readings report this place until the mouse moves again.
// The driver clamps the position to its range.
void mouseDriverSetPosition(std::uint16_t x, std::uint16_t y);
