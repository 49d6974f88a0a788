// The tick thread's priority: real-time where the system grants it, so that a busy machine does
// not make the game's 200 Hz tick late.
#pragma once

namespace sdlmachine {

// Whether the tick thread asks for real-time priority when it starts (the realtime_ticks setting).
void wantRealtimeTicks(bool wanted);
bool realtimeTicksWanted();

// Raises the calling thread's priority as far as the system lets it: SCHED_FIFO where the
// process may set it, else real-time through SDL (which asks rtkit on Linux), else a raised
// priority (a lower nice value), else nothing changes. Never fails aloud.
void raiseThisThreadsPriority();

}  // namespace sdlmachine
