// The mouse driver of the SDL machine: the shared driver state, moved by the host's mouse on the
// main thread and read by the game on the machine thread.
#include "platform/mouse_driver.h"

#include <mutex>

#include "platform/host/mouse_driver_state.h"
#include "platform/host/recorder.h"
#include "platform/sdl/lockstep.h"
#include "platform/sdl/machine_control.h"
#include "platform/sdl/machine_wake.h"
#include "platform/sdl/mouse_state.h"

namespace {
std::mutex driverMutex;
host::MouseDriverState driver;

// In lockstep, the reading as of the last tick, and whether the game has seen it.
MouseDriverReading latched{};
bool latchedRead = false;

void latchPosition()
{
    const MouseDriverReading now = driver.peek();
    latched.x = now.x;
    latched.y = now.y;
}
}  // namespace

MouseDriverStatus mouseDriverReset()
{
    const std::lock_guard lock(driverMutex);
    const MouseDriverStatus status = driver.reset();
    latchPosition();
    return status;
}

// The host's own pointer stands for the driver's: nothing to draw here.
void mouseDriverShowPointer() {}
void mouseDriverHidePointer() {}

MouseDriverReading mouseDriverRead()
{
    if (sdlmachine::lockstep()) {
        latchedRead = true;
        host::recorder::mouseRead(latched);
        return latched;
    }
    const bool quitting = sdlmachine::quitRequested();
    const std::lock_guard lock(driverMutex);
    MouseDriverReading reading = driver.read();
    if (quitting)
        reading.buttons = 0;
    return reading;
}

void mouseDriverSetPosition(std::uint16_t x, std::uint16_t y)
{
    const std::lock_guard lock(driverMutex);
    driver.setPosition(x, y);
    latchPosition();
    host::recorder::mouseSet(x, y);
}

namespace sdlmachine {

void latchMouseForTick(bool quitting)
{
    const std::lock_guard lock(driverMutex);
    // A press stays in the readings until a tick after the game has seen it.
    if (latchedRead)
        driver.forgetPresses(latched.buttons);
    latched = driver.peek();
    if (quitting)
        latched.buttons = 0;
    latchedRead = false;
}

void moveHostMouse(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    {
        const std::lock_guard lock(driverMutex);
        driver.move(dx, dy);
    }
    wakeMachine();
}

void placeHostMouse(int x, int y)
{
    const std::lock_guard lock(driverMutex);
    driver.place(x, y);
}

void setHostMouseButtons(std::uint16_t bits)
{
    {
        const std::lock_guard lock(driverMutex);
        if (!driver.setButtons(bits))
            return;
    }
    wakeMachine();
}

void dropHostMouseButtons()
{
    {
        const std::lock_guard lock(driverMutex);
        driver.dropButtons();
    }
    wakeMachine();
}

}  // namespace sdlmachine
