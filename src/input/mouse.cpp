// The mouse services. The driver counts two units a pixel across in mode 13h, so horizontal
// readings are halved and positions sent to it doubled; only the left and right buttons count.
#include "input/mouse.h"

#include "platform/idle.h"
#include "platform/mouse_driver.h"

namespace {
// Equals kLeftButton | kRightButton, so any other button held down can neither end a wait nor
// prolong one.
constexpr std::uint16_t kButtonMask = 3;
}

std::int16_t mouseReset()
{
    const MouseDriverStatus status = mouseDriverReset();
    if (status.present == 0)
        return 0;
    return static_cast<std::int16_t>(status.buttons & 0xFF);
}

void mouseShowPointer(std::uint8_t show)
{
    if (show != 0)
        mouseDriverShowPointer();
    else
        mouseDriverHidePointer();
}

// The division is unsigned and drops the odd unit: readings 638 and 639 both give 319.
std::int16_t mouseGetX() { return static_cast<std::int16_t>(mouseDriverRead().x / 2u); }

std::int16_t mouseGetY() { return static_cast<std::int16_t>(mouseDriverRead().y); }

void mouseGetState(std::int16_t& x, std::int16_t& y, std::uint16_t& buttons)
{
    // One reading serves all three results, so the position and the buttons belong to the same
    // moment.
    const MouseDriverReading reading = mouseDriverRead();
    x = static_cast<std::int16_t>(reading.x / 2u);
    y = static_cast<std::int16_t>(reading.y);
    buttons = reading.buttons & kButtonMask;
}

std::uint16_t mouseButtons() { return mouseDriverRead().buttons & kButtonMask; }

void mouseWaitRelease()
{
    while (mouseButtons() != 0)
        machineIdle();
}

// Returns the first non-zero reading, after every counted button is up again; a button already
// down on entry counts as the click.
std::uint16_t mouseWaitClick()
{
    std::uint16_t buttons;
    while ((buttons = mouseButtons()) == 0)
        machineIdle();
    mouseWaitRelease();
    return buttons;
}

void mouseWaitLeftClick(std::int16_t& x, std::int16_t& y, std::uint16_t& buttons)
{
    MouseDriverReading reading;
    // A right button alone keeps this waiting, but pressed together with the left it shows in
    // `buttons` as 3.
    while (((reading = mouseDriverRead()).buttons & kLeftButton) == 0)
        machineIdle();
    mouseWaitRelease();
    // The position is from the reading that saw the press, not from where the pointer was at
    // release.
    x = static_cast<std::int16_t>(reading.x / 2u);
    y = static_cast<std::int16_t>(reading.y);
    buttons = reading.buttons & kButtonMask;
}

void mouseSetPosition(std::int16_t x, std::int16_t y)
{
    mouseDriverSetPosition(static_cast<std::uint16_t>(x << 1), static_cast<std::uint16_t>(y));
}
