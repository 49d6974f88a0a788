// The headless mouse driver: the PC kit's driver state, moved and pressed by a test or script.
#include "platform/mouse_driver.h"

#include "platform/headless/machine_state.h"

using headless::machine;

// Puts the game's driver calls and the script's functions in namespace headless on the same
// machine() state, so that what a script places or presses is what mouseDriverRead() then reports.
MouseDriverStatus mouseDriverReset()
{
    if (!machine().mousePresent)
        return {0, 0};
    return machine().mouse.reset();
}

// A plain count with no floor: two hides need two shows, and a hide with no show before it leaves
// -1.
void mouseDriverShowPointer() { ++machine().pointerShowCount; }
void mouseDriverHidePointer() { --machine().pointerShowCount; }

MouseDriverReading mouseDriverRead()
{
    auto& m = machine();
    MouseDriverReading reading = m.mouse.read();
    // Only the buttons are masked; the position is reported even with no mouse or after a quit.
    if (!m.mousePresent || m.quit)
        reading.buttons = 0;
    return reading;
}

void mouseDriverSetPosition(std::uint16_t x, std::uint16_t y)
{
    // Counted and carried out even with no mouse present, unlike setMouseDriverPosition(), which
    // then does nothing.
    ++machine().setPositionCalls;
    machine().mouse.setPosition(x, y);
}

namespace headless {

void setMousePresent(bool present) { machine().mousePresent = present; }

void setMouseDriverPosition(int x, int y)
{
    if (machine().mousePresent)
        machine().mouse.place(x, y);
}

void setMouseButtons(std::uint16_t bits) { machine().mouse.setButtons(bits); }
std::uint16_t mouseDriverX() { return static_cast<std::uint16_t>(machine().mouse.x()); }
std::uint16_t mouseDriverY() { return static_cast<std::uint16_t>(machine().mouse.y()); }
int pointerShowCount() { return machine().pointerShowCount; }
int mouseSetPositionCalls() { return machine().setPositionCalls; }

}  // namespace headless
