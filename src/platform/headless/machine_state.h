// The headless machine's state, shared by the files that implement its services.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/rand_sequence.h"

namespace headless {

void biosUserTimer();  // the handler that 1Ch holds at power-on

struct MachineState {
    // video
    bool mode13h = false;
    std::array<std::uint8_t, kFramebufferSize> framebuffer{};
    std::array<std::uint8_t, 768> dac{};

    // mouse driver
    bool mousePresent = true;
    std::uint16_t mouseX = 0;
    std::uint16_t mouseY = 0;
    std::uint16_t mouseButtons = 0;
    int pointerShowCount = 0;
    int setPositionCalls = 0;

    // console
    std::deque<std::uint8_t> keys;
    bool quit = false;

    // timer
    std::vector<PortWrite> portWrites;
    bool keepPortWrites = true;
    std::vector<VectorChange> vectorChanges;
    InterruptHandler userTimerVector = &biosUserTimer;
    std::uint16_t divisor = 0;
    int divisorBytesPending = 0;
    std::uint64_t endOfInterrupts = 0;
    std::uint64_t passOns = 0;
    std::uint64_t ticksSinceHooked = 0;
    bool firstIdleSinceHooked = false;
    std::uint64_t inputClocks = 0;  // timer input clocks elapsed since power-on

    // idle
    std::function<void()> idleHook;
    std::uint64_t idleCalls = 0;

    // clock
    LocalDateTime startClock{2000, 1, 1, 0, 0, 0};
    std::uint64_t startClockInputClocks = 0;  // inputClocks when startClock held

    // generator
    RandSequence rand;
    std::deque<std::int16_t> queuedRandom;

    // far heap
    int allocationsBeforeFailure = -1;
    std::size_t liveBlocks = 0;

    bool echoErrorLines = false;
    std::string programName = "brickfall";
    bool keepEvents = true;
    std::vector<Event> events;
};

// Never destroyed: the game's global pictures may still give blocks back at exit. Inline, as every
// service asks for it many times a tick.
inline MachineState& machine()
{
    static MachineState* const state = new MachineState;
    return *state;
}

// Adds to the record of events, unless it is turned off.
void recordEvent(Event event);

}  // namespace headless
