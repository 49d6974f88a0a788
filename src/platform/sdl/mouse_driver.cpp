// The mouse driver of the SDL machine: the shared driver state, moved by the host's mouse on the
// main thread and read by the game on the machine thread.
#include "platform/mouse_driver.h"

#include <mutex>

#include "platform/host/mouse_driver_state.h"
#include "platform/host/mouse_latch.h"
#include "platform/host/recorder.h"
#include "platform/sdl/lockstep.h"
#include "platform/sdl/machine_control.h"
#include "platform/sdl/machine_wake.h"
#include "platform/sdl/mouse_state.h"

namespace {
std::mutex driverMutex;
host::MouseDriverState driver;
host::MouseLatch latch;  // in lockstep, the reading as of the last tick
}  // namespace

MouseDriverStatus mouseDriverReset()
{
    const std::lock_guard lock(driverMutex);
    const MouseDriverStatus status = driver.reset();
    latch.takePosition(driver);
    return status;
}

// The host's own pointer stands for the driver's: nothing to draw here.
void mouseDriverShowPointer() {}
void mouseDriverHidePointer() {}

MouseDriverReading mouseDriverRead()
{
    if (sdlmachine::lockstep()) {
        const MouseDriverReading reading = latch.read();
        host::recorder::mouseRead(reading);
        return reading;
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
    latch.takePosition(driver);
    host::recorder::mouseSet(x, y);
}

namespace sdlmachine {

void latchMouseForTick(bool quitting)
{
    const std::lock_guard lock(driverMutex);
    latch.latch(driver, quitting);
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
