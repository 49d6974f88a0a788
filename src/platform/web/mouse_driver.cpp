// The mouse driver of the web machine: the shared driver state, moved by the page's pointer, read
// by the game as it was latched at the last tick.
#include "platform/mouse_driver.h"

#include "platform/host/mouse_driver_state.h"
#include "platform/host/recorder.h"
#include "platform/web/web_machine.h"

namespace {
host::MouseDriverState driver;

// The reading as of the last tick, and whether the game has seen it.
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
    const MouseDriverStatus status = driver.reset();
    latchPosition();
    return status;
}

// The browser's own pointer stands for the driver's: nothing to draw here.
void mouseDriverShowPointer() {}
void mouseDriverHidePointer() {}

MouseDriverReading mouseDriverRead()
{
    latchedRead = true;
    host::recorder::mouseRead(latched);
    return latched;
}

void mouseDriverSetPosition(std::uint16_t x, std::uint16_t y)
{
    driver.setPosition(x, y);
    latchPosition();
    host::recorder::mouseSet(x, y);
}

namespace webmachine {

void latchMouseForTick()
{
    // A press stays in the readings until a tick after the game has seen it.
    if (latchedRead)
        driver.forgetPresses(latched.buttons);
    latched = driver.peek();
    if (quitRequested())
        latched.buttons = 0;
    latchedRead = false;
}

void moveHostMouse(int dx, int dy) { driver.move(dx, dy); }
void placeHostMouse(int x, int y) { driver.place(x, y); }
void setHostMouseButtons(std::uint16_t bits) { driver.setButtons(bits); }
void dropHostMouseButtons() { driver.dropButtons(); }

}  // namespace webmachine
