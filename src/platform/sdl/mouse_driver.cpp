// The mouse driver of the SDL machine: a position in driver units moved by the host's mouse.
#include "platform/mouse_driver.h"

#include <algorithm>
#include <mutex>

#include "platform/sdl/machine_control.h"
#include "platform/sdl/machine_wake.h"
#include "platform/sdl/mouse_state.h"

namespace {

struct DriverState {
    int x = 320;  // a reset puts the pointer in the middle of the screen
    int y = 100;
    std::uint16_t buttons = 0;
    // Pressed since the last reading: a click shorter than the game's polls (a tap on a touchpad)
    // is still seen down by the next reading, as every click the player makes should count.
    std::uint16_t pressedUnread = 0;
};

std::mutex driverMutex;
DriverState driver;

void place(int x, int y)
{
    driver.x = std::clamp(x, 0, sdlmachine::kDriverMaxX);
    driver.y = std::clamp(y, 0, sdlmachine::kDriverMaxY);
}

}  // namespace

MouseDriverStatus mouseDriverReset()
{
    const std::lock_guard lock(driverMutex);
    place(320, 100);
    driver.pressedUnread = 0;
    return {0xFFFF, 2};
}

// The host's own pointer stands for the driver's: nothing to draw here.
void mouseDriverShowPointer() {}
void mouseDriverHidePointer() {}

MouseDriverReading mouseDriverRead()
{
    const bool quitting = sdlmachine::quitRequested();
    const std::lock_guard lock(driverMutex);
    const auto buttons = static_cast<std::uint16_t>(driver.buttons | driver.pressedUnread);
    driver.pressedUnread = 0;
    return {quitting ? std::uint16_t{0} : buttons, static_cast<std::uint16_t>(driver.x),
            static_cast<std::uint16_t>(driver.y)};
}

void mouseDriverSetPosition(std::uint16_t x, std::uint16_t y)
{
    const std::lock_guard lock(driverMutex);
    // Taken as the signed register values that a driver clamps.
    place(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

namespace sdlmachine {

void moveHostMouse(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    {
        const std::lock_guard lock(driverMutex);
        place(driver.x + dx, driver.y + dy);
    }
    wakeMachine();
}

void setHostMouseButtons(std::uint16_t bits)
{
    {
        const std::lock_guard lock(driverMutex);
        if (driver.buttons == bits)
            return;
        driver.pressedUnread |= static_cast<std::uint16_t>(bits & ~driver.buttons);
        driver.buttons = bits;
    }
    wakeMachine();
}

void dropHostMouseButtons()
{
    {
        const std::lock_guard lock(driverMutex);
        driver.buttons = 0;
        driver.pressedUnread = 0;
    }
    wakeMachine();
}

}  // namespace sdlmachine
