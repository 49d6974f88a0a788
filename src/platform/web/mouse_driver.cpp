// The mouse driver of the web machine: the shared driver state, moved by the page's pointer, read
// by the game as it was latched at the last tick.
#include "platform/mouse_driver.h"

#include "platform/host/mouse_driver_state.h"
#include "platform/host/mouse_latch.h"
#include "platform/host/recorder.h"
#include "platform/web/web_machine.h"

namespace {
host::MouseDriverState driver;
host::MouseLatch latch;
}  // namespace

MouseDriverStatus mouseDriverReset()
{
    const MouseDriverStatus status = driver.reset();
    latch.takePosition(driver);
    return status;
}

// The browser's own pointer stands for the driver's: nothing to draw here.
void mouseDriverShowPointer() {}
void mouseDriverHidePointer() {}

MouseDriverReading mouseDriverRead()
{
    const MouseDriverReading reading = latch.read();
    host::recorder::mouseRead(reading);
    return reading;
}

void mouseDriverSetPosition(std::uint16_t x, std::uint16_t y)
{
    driver.setPosition(x, y);
    latch.takePosition(driver);
    host::recorder::mouseSet(x, y);
}

namespace webmachine {

void latchMouseForTick() { latch.latch(driver, quitRequested()); }

void moveHostMouse(int dx, int dy) { driver.move(dx, dy); }
void placeHostMouse(int x, int y) { driver.place(x, y); }
void setHostMouseButtons(std::uint16_t bits) { driver.setButtons(bits); }
void dropHostMouseButtons() { driver.dropButtons(); }

}  // namespace webmachine
