// The mouse driver of the web machine: a position in driver units moved by the page's pointer.
#include "platform/mouse_driver.h"

#include <algorithm>

#include "platform/web/web_machine.h"

namespace {

struct DriverState {
    int x = 320;  // a reset puts the pointer in the middle of the screen
    int y = 100;
    std::uint16_t buttons = 0;
};

DriverState driver;

void place(int x, int y)
{
    driver.x = std::clamp(x, 0, webmachine::kDriverMaxX);
    driver.y = std::clamp(y, 0, webmachine::kDriverMaxY);
}

}  // namespace

MouseDriverStatus mouseDriverReset()
{
    place(320, 100);
    return {0xFFFF, 2};
}

// The browser's own pointer stands for the driver's: nothing to draw here.
void mouseDriverShowPointer() {}
void mouseDriverHidePointer() {}

MouseDriverReading mouseDriverRead()
{
    return {driver.buttons, static_cast<std::uint16_t>(driver.x), static_cast<std::uint16_t>(driver.y)};
}

void mouseDriverSetPosition(std::uint16_t x, std::uint16_t y)
{
    // Taken as the signed register values that a driver clamps.
    place(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

namespace webmachine {

void moveHostMouse(int dx, int dy) { place(driver.x + dx, driver.y + dy); }
void placeHostMouse(int x, int y) { place(x, y); }
void setHostMouseButtons(std::uint16_t bits) { driver.buttons = bits; }

}  // namespace webmachine
