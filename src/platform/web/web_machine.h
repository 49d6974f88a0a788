// The web machine as the page around it sees it: input into the keyboard buffer and the mouse
// driver, freezing while the page is away, and the ticks and frames that machineIdle hands over.
// Everything runs on the browser's one thread: the game runs until it idles, and the page's
// events are handled while it sleeps.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/host/keystroke.h"
#include "platform/host/mouse_driver_state.h"
#include "platform/host/vga.h"

namespace webmachine {

// ----- keyboard buffer: room for 15 keystrokes, as the BIOS's
using host::kKeyboardBufferSlots;
bool pushKeystroke(host::Keystroke keystroke);  // false when the buffer is full and the key is lost
void clearKeyboardBuffer();

// ----- mouse driver, in driver units (see host::MouseDriverState)
using host::kDriverMaxX;
using host::kDriverMaxY;
// The game reads the driver as it was at the last tick: every reading between two ticks agrees,
// as a replay's do (see machineIdle).
void moveHostMouse(int dx, int dy);
void placeHostMouse(int x, int y);
void setHostMouseButtons(std::uint16_t bits);  // a press is seen by the next reading
void dropHostMouseButtons();                   // a press not yet read included

// ----- freezing: no tick is raised and input is cleared while the page is in the background
void setMachineFrozen(bool frozen);

// ----- quitting: the console reports Escape from now on, no button is held, and ticks come
void requestQuit();
bool quitRequested();

// ----- interval timer: ticks counted in whole channel-0 periods since 1Ch was hooked
// Raises interrupt 1Ch once if a tick is due at `nowMs` (performance.now()); true if it did.
bool raiseDueTick(double nowMs);
// Ticks raised since the game's handler was hooked: the number of the last one (1 the first).
std::uint64_t ticksSinceHooked();
// Milliseconds from `nowMs` to the next tick, 0 when one is due, negative when none will come.
double msUntilNextTick(double nowMs);
// See setMachineFrozen; on thawing the ticks count again from then.
void setTicksFrozen(bool frozen);
// A replay run fast: the ticks come 1, 2, 4 or 8 times as often.
void setTickRateTimes(int times);

// ----- what happens at each tick raised, before the game sees it: a replay gives its input
// (set before the game starts), the mouse is latched, and the recorder takes the tick
void setTickFeeder(std::function<void(std::uint64_t tick)> feeder);
void latchMouseForTick();

// ----- video: what the page shows
struct Frame {
    host::Screen screen;
    std::uint64_t generation = 0;  // 0: nothing published yet
};
// Hands the page the screen if it changed since it last did.
void publishFrameIfChanged();
const Frame& publishedFrame();

}  // namespace webmachine
