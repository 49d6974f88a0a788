// The headless mouse driver: a position in driver units and button bits set by a test or script.
#include "platform/mouse_driver.h"

#include <algorithm>

#include "platform/headless/machine_state.h"

using headless::machine;

namespace {
constexpr int kDriverMaxX = 639;
constexpr int kDriverMaxY = 199;

void placePointer(int x, int y)
{
    machine().mouseX = static_cast<std::uint16_t>(std::clamp(x, 0, kDriverMaxX));
    machine().mouseY = static_cast<std::uint16_t>(std::clamp(y, 0, kDriverMaxY));
}
}  // namespace

MouseDriverStatus mouseDriverReset()
{
    if (!machine().mousePresent)
        return {0, 0};
    return {0xFFFF, 2};
}

void mouseDriverShowPointer() { ++machine().pointerShowCount; }
void mouseDriverHidePointer() { --machine().pointerShowCount; }

MouseDriverReading mouseDriverRead()
{
    const auto& m = machine();
    const std::uint16_t buttons = (m.mousePresent && !m.quit) ? m.mouseButtons : 0;
    return {buttons, m.mouseX, m.mouseY};
}

void mouseDriverSetPosition(std::uint16_t x, std::uint16_t y)
{
    ++machine().setPositionCalls;
    // Taken as the signed register values a driver clamps.
    placePointer(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

namespace headless {

void setMousePresent(bool present) { machine().mousePresent = present; }

void setMouseDriverPosition(int x, int y)
{
    if (machine().mousePresent)
        placePointer(x, y);
}

void setMouseButtons(std::uint16_t bits) { machine().mouseButtons = bits; }
std::uint16_t mouseDriverX() { return machine().mouseX; }
std::uint16_t mouseDriverY() { return machine().mouseY; }
int pointerShowCount() { return machine().pointerShowCount; }
int mouseSetPositionCalls() { return machine().setPositionCalls; }

}  // namespace headless
