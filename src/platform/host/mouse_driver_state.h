// The mouse driver of every machine: a position in driver units that the host's mouse (or a
// script) moves or places, and the buttons held.
#pragma once

#include <cstdint>

#include "platform/mouse_driver.h"

namespace host {

inline constexpr int kDriverMaxX = 639;
inline constexpr int kDriverMaxY = 199;

class MouseDriverState {
public:
    // How a button pressed and released between two readings is read. A real host keeps it for
    // the next reading, so that a tap shorter than the game's polls still counts; a script gives
    // the buttons as its lines leave them at each tick, and its press and release at one tick
    // are never read.
    enum class ShortPresses { KeptForNextReading, Unseen };

    MouseDriverState() = default;
    explicit MouseDriverState(ShortPresses shortPresses)
        : keepShortPresses_(shortPresses == ShortPresses::KeptForNextReading)
    {
    }

    // Function 0: the pointer in the middle of the screen.
    MouseDriverStatus reset();

    // Function 3. With ShortPresses::KeptForNextReading, a button pressed since the last reading
    // is down in this one even when it was released before.
    // Both in this header, as the game reads the mouse at every pass.
    MouseDriverReading read()
    {
        const MouseDriverReading reading = peek();
        pressedUnread_ = 0;
        return reading;
    }

    // The reading that read() would give, leaving the presses not yet read as they are.
    MouseDriverReading peek() const
    {
        return {static_cast<std::uint16_t>(buttons_ | pressedUnread_), static_cast<std::uint16_t>(x_),
                static_cast<std::uint16_t>(y_)};
    }

    // The presses among `bits` have been read.
    void forgetPresses(std::uint16_t bits);

    // Function 4, with the signed register values that a driver clamps.
    void setPosition(std::uint16_t x, std::uint16_t y);

    // The host's mouse: by whole driver units, or at a place; clamped to the driver's range.
    void move(int dx, int dy);
    void place(int x, int y);

    // Bit 0 left, bit 1 right, bit 2 middle. False when they are as they were.
    bool setButtons(std::uint16_t bits);

    // Lets go of every button, a press not yet read included.
    void dropButtons();

    int x() const { return x_; }
    int y() const { return y_; }

private:
    bool keepShortPresses_ = true;
    int x_ = 320;
    int y_ = 100;
    std::uint16_t buttons_ = 0;
    std::uint16_t pressedUnread_ = 0;
};

}  // namespace host
