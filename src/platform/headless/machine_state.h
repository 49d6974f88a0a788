// The headless machine's state, shared by the files that implement its services.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <limits>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/host/bios_keyboard.h"
#include "platform/host/mouse_driver_state.h"
#include "platform/host/timer_latch.h"
#include "platform/rand_sequence.h"

namespace headless {

void biosUserTimer();  // the handler that 1Ch holds at power-on

// A script may type any number of keys at one tick: all of them reach the game.
inline constexpr std::size_t kScriptedKeyboardSlots = std::numeric_limits<std::size_t>::max();

struct MachineState {
    // video: the PC kit's VGA (host/vga.h), reset with the machine

    // mouse driver: a script's buttons are read as its lines leave them at each tick
    bool mousePresent = true;
    host::MouseDriverState mouse{host::MouseDriverState::ShortPresses::Unseen};
    int pointerShowCount = 0;
    int setPositionCalls = 0;

    // console
    host::BiosKeyboard keyboard{kScriptedKeyboardSlots};
    bool quit = false;

    // timer
    std::vector<PortWrite> portWrites;
    bool keepPortWrites = true;
    std::vector<VectorChange> vectorChanges;
    InterruptHandler userTimerVector = &biosUserTimer;
    host::TimerLatch timerLatch;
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

// The machine once made, for machine() to find without a guard; null before its first use.
inline constinit std::atomic<MachineState*> madeMachine{nullptr};

// Makes the machine at the first use, from any thread.
MachineState& firstMachine();

// Never destroyed: the game's global pictures may still give blocks back at exit. Inline, as every
// service asks for it many times a tick; what makes it comes out of line.
inline MachineState& machine()
{
    MachineState* const state = madeMachine.load(std::memory_order_acquire);
    return state != nullptr ? *state : firstMachine();
}

// Adds to the record of events, unless it is turned off.
void recordEvent(Event event);

}  // namespace headless
