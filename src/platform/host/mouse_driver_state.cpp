// The mouse driver's state.
#include "platform/host/mouse_driver_state.h"

#include <algorithm>

namespace host {

// Keeps the pointer inside the driver's range, as each move ends in place(), and gathers short
// presses in pressedUnread_ until a reading or a reset clears them.
MouseDriverStatus MouseDriverState::reset()
{
    place(320, 100);
    pressedUnread_ = 0;
    return {0xFFFF, 2};
}

void MouseDriverState::forgetPresses(std::uint16_t bits) { pressedUnread_ &= static_cast<std::uint16_t>(~bits); }

void MouseDriverState::setPosition(std::uint16_t x, std::uint16_t y)
{
    // The sign must be restored before the clamp: 0xFFFF is -1 and lands on 0, where unsigned it
    // would land on the far edge.
    place(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void MouseDriverState::move(int dx, int dy) { place(x_ + dx, y_ + dy); }

void MouseDriverState::place(int x, int y)
{
    x_ = std::clamp(x, 0, kDriverMaxX);
    y_ = std::clamp(y, 0, kDriverMaxY);
}

bool MouseDriverState::setButtons(std::uint16_t bits)
{
    if (buttons_ == bits)
        return false;
    // Only buttons newly down are added: going from 1 to 3 marks 2.
    if (keepShortPresses_)
        pressedUnread_ |= static_cast<std::uint16_t>(bits & ~buttons_);
    buttons_ = bits;
    return true;
}

void MouseDriverState::dropButtons()
{
    buttons_ = 0;
    pressedUnread_ = 0;
}

}  // namespace host
