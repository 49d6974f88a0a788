// The mouse driver's reading held from one tick to the next, on a machine that gives the game its
// ticks in step with its input: every reading the game takes between two ticks agrees, as a
// replay gives them, and a press stays in the readings until a tick after the game has seen it.
#pragma once

#include "platform/host/mouse_driver_state.h"
#include "platform/mouse_driver.h"

namespace host {

class MouseLatch {
public:
    // The driver's position now, the buttons as latched: after a reset, or the game placing the
    // pointer, the game reads where it is at once.
    void takePosition(const MouseDriverState& driver);

    // At each tick: what the game's readings give until the next; no button held when quitting.
    void latch(MouseDriverState& driver, bool quitting);

    // Function 3, as the game reads it.
    MouseDriverReading read();

private:
    MouseDriverReading latched_{};
    bool read_ = false;  // the game has seen the reading latched
};

}  // namespace host
