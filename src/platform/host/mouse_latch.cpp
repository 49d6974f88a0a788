// The mouse driver's reading latched at each tick.
#include "platform/host/mouse_latch.h"

namespace host {

// Holds one reading between ticks: latch() takes it from the driver and read() hands it out and
// marks it seen.
void MouseLatch::takePosition(const MouseDriverState& driver)
{
    const MouseDriverReading now = driver.peek();
    latched_.x = now.x;
    latched_.y = now.y;
}

void MouseLatch::latch(MouseDriverState& driver, bool quitting)
{
    // Comes before the peek, or a tap already seen would be latched again; one not yet seen stays
    // for the next tick.
    if (read_)
        driver.forgetPresses(latched_.buttons);
    latched_ = driver.peek();
    if (quitting)
        latched_.buttons = 0;
    read_ = false;
}

MouseDriverReading MouseLatch::read()
{
    read_ = true;
    return latched_;
}

}  // namespace host
