// The interval timer, the interrupt controller and the 1Ch vector of the SDL machine, as the host
// and the tests see them.
#pragma once

#include <cstdint>

#include "platform/interrupt_vectors.h"

namespace sdlmachine {

struct TimerRecord {
    std::uint64_t ticksRaised;      // interrupt 1Ch raised since power-on
    std::uint64_t endOfInterrupts;  // 20h written to port 20h
    std::uint64_t passOns;          // calls that reached the BIOS's own 1Ch handler
    std::uint16_t divisor;          // channel 0 as last programmed; 0 stands for 65,536
    bool hooked;                    // 1Ch points at something other than the BIOS's handler
};

TimerRecord timerRecord();

// What 1Ch holds at power-on: it counts the ticks passed on to it.
InterruptHandler biosUserTimerHandler();

// See setMachineFrozen.
void setTicksFrozen(bool frozen);

// Joins the tick thread if one is still winding down. The machine thread, at its end.
void stopTickSource();

}  // namespace sdlmachine
