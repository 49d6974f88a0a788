// Controls and records of the headless machine: the PC that unit tests and scripted runs use.
// Time is virtual: it passes only when the game idles, one timer tick per machineIdle().
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/interrupt_vectors.h"
#include "platform/video.h"

namespace headless {

struct PortWrite {
    std::uint16_t port;
    std::uint8_t value;
    bool operator==(const PortWrite&) const = default;
};

struct VectorChange {
    std::uint8_t number;
    InterruptHandler handler;
};

// Something the game asked of the machine that a test may want to see in order.
struct Event {
    enum class Kind { OpenFile, FailedOpen, Alloc, Free, EnterMode13h, RestoreMode, ErrorLine };
    Kind kind;
    std::string text;          // the DOS path and mode of an open, the line of an error
    const void* block = nullptr;  // the block of an Alloc or a Free
};

// Puts the machine back as it is at power-on: text mode, no mouse movement, empty keyboard,
// the BIOS's own 1Ch handler, the start-up clock of 2000-01-01 00:00:00, nothing recorded.
void reset();

// ----- video
bool inMode13h();
const std::array<std::uint8_t, kFramebufferSize>& screen();
std::array<std::uint8_t, kFramebufferSize>& mutableScreen();
const std::array<std::uint8_t, 768>& colourRegisters();
// The screen as 8-bit RGB, each 6-bit register value v shown as (v * 255 + 31) / 63.
std::vector<std::uint8_t> screenRgb();
// False: nothing will look at the screen until the next reset, so the game need not draw on it.
void setScreenWatched(bool watched);

// ----- mouse driver
void setMousePresent(bool present);   // without a driver, function 0 reports 0, no button is held
void setMouseDriverPosition(int x, int y);  // a move of the mouse, in driver units, clamped
void setMouseButtons(std::uint16_t bits);
std::uint16_t mouseDriverX();
std::uint16_t mouseDriverY();
int pointerShowCount();   // function 1 calls minus function 2 calls
int mouseSetPositionCalls();

// ----- console
void pushKey(std::uint8_t character);
void pushExtendedKey(std::uint8_t scanCode);   // a 0, then the scan code
std::size_t keysWaiting();
// As if the player closed the window: the buffer is emptied, and from now on every character
// read is Escape and no mouse button is held.
void requestQuit();
bool quitRequested();

// ----- timer, ports and vectors
const std::vector<PortWrite>& portWrites();
// Whether port writes are kept for portWrites() (they are after reset()). A long scripted run
// turns it off: the end-of-interrupt of every tick would pile up. The counters go on counting.
void setKeepPortWrites(bool keep);
const std::vector<VectorChange>& vectorChanges();
bool userTimerHooked();                      // 1Ch points at something other than the BIOS's handler
InterruptHandler biosUserTimerHandler();     // what 1Ch held at power-on
std::uint64_t endOfInterrupts();             // 20h written to port 20h
std::uint64_t passOns();                     // calls that reached the BIOS's 1Ch handler
std::uint16_t channel0Divisor();             // as last programmed; 0 stands for 65,536
std::uint64_t ticksSinceHooked();            // ticks raised since 1Ch was last hooked
// Raises interrupt 1Ch once (channel 0 ticked), whatever idle does.
void raiseTick();

// ----- idle
// What machineIdle does. The default: after the 1Ch vector is hooked, the first call only
// returns; every later one raises one tick. While the vector is not hooked it raises nothing.
// A hook replaces the default; it can call defaultIdle() itself.
void setIdleHook(std::function<void()> hook);
// Returns what userTimerHooked() says afterwards.
bool defaultIdle();
std::uint64_t idleCalls();

// ----- clock: the clock advances with the ticks, by channel 0's period each
void setClock(const LocalDateTime& start);
// Sets the clock as of now: it reads `now` at once and advances from there.
void setClockNow(const LocalDateTime& now);

// ----- generator: values that rand() yields before its own sequence goes on
void queueRandomValues(const std::vector<std::int16_t>& values);

// ----- far heap
void failAllocationsAfter(int successfulAllocations);  // -1: never fail
std::size_t liveBlocks();

// ----- standard error
void setEchoErrorLines(bool echo);   // also write error lines to the process's stderr
void setProgramName(std::string_view name);  // what error lines begin with; "brickfall" after reset()

// ----- the record of what the game asked for, in order
const std::vector<Event>& events();
void clearEvents();
// Whether events are kept for events() (they are after reset()). A long scripted run turns it off:
// every level's picture load would pile up.
void setKeepEvents(bool keep);

}  // namespace headless
