// The priority of the thread that sleeps to the tick's deadlines: real-time where the system
// grants it, so that a busy machine does not make the game's 200 Hz tick late.
#pragma once

namespace sdlmachine {

// Whether the thread that ticks asks for real-time priority (the realtime_ticks setting).
void wantRealtimeTicks(bool wanted);
bool realtimeTicksWanted();

// Raises the calling thread's priority as far as the system lets it: SCHED_FIFO where the
// process may set it, else real-time through SDL (which asks rtkit on Linux), else a raised
// priority (a lower nice value), else nothing changes. Never fails aloud.
void raiseThisThreadsPriority();

// The calling thread's priority back to normal.
void restoreThisThreadsPriority();

// While one lives, the thread that made it runs raised, if the settings want it; destroyed on the
// same thread.
class RaisedPriority {
public:
    RaisedPriority() : raised_(realtimeTicksWanted())
    {
        if (raised_)
            raiseThisThreadsPriority();
    }
    ~RaisedPriority()
    {
        if (raised_)
            restoreThisThreadsPriority();
    }
    RaisedPriority(const RaisedPriority&) = delete;
    RaisedPriority& operator=(const RaisedPriority&) = delete;

private:
    bool raised_;
};

}  // namespace sdlmachine
