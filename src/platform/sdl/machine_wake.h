// The machine thread's sleep: it waits in machineIdle until a tick, an input event or a quit.
#pragma once

#include <cstdint>

namespace sdlmachine {

// Anything that can change what the game waits for calls this: a tick, input, a quit.
void wakeMachine();

// The machine thread only: returns at once if anything woke the machine since the last return,
// else sleeps until something does. No wake-up is lost between the caller's test and the sleep.
void waitForWake();

// The same, but at the latest at deadlineNs on the monotonic clock (monotonicNowNs).
void waitForWakeUntil(std::int64_t deadlineNs);

}  // namespace sdlmachine
