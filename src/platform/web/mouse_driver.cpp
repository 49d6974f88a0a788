// The mouse driver of the web machine: the shared driver state, moved by the page's pointer.
#include "platform/mouse_driver.h"

#include "platform/host/mouse_driver_state.h"
#include "platform/web/web_machine.h"

namespace {
host::MouseDriverState driver;
}

MouseDriverStatus mouseDriverReset() { return driver.reset(); }

// The browser's own pointer stands for the driver's: nothing to draw here.
void mouseDriverShowPointer() {}
void mouseDriverHidePointer() {}

MouseDriverReading mouseDriverRead() { return driver.read(); }
void mouseDriverSetPosition(std::uint16_t x, std::uint16_t y) { driver.setPosition(x, y); }

namespace webmachine {

void moveHostMouse(int dx, int dy) { driver.move(dx, dy); }
void placeHostMouse(int x, int y) { driver.place(x, y); }
void setHostMouseButtons(std::uint16_t bits) { driver.setButtons(bits); }
void dropHostMouseButtons() { driver.dropButtons(); }

}  // namespace webmachine
