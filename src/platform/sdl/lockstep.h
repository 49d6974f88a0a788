// Lockstep: the game's ticks delivered on its own thread, one an idle, with the input latched at
// each, so that every reading between two ticks agrees and a tick is the same tick a replay on
// the headless machine counts. The window runs in it, recorded or not. The game's thread sleeps to
// each tick's deadline itself: no other thread wakes for the ticks.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>

namespace sdlmachine {

// Before the machine thread starts.
void setLockstep(bool on);
bool lockstep();

// How many times the real rate ticks come: 1, or 2, 4, 8 to run a replay fast. Any thread.
void setLockstepSpeed(int times);

// Called on the machine thread after each tick, before the input is latched: a replay gives its
// input there. Set before the machine thread starts.
void setTickFeeder(std::function<void(std::uint64_t tick)> feeder);

// What deliverDueTick did: the tick's number since the vector was hooked (1 the first), or nothing
// when none was due; with that tick's deadline, or else the next tick's, to sleep to.
struct TickDelivery {
    std::optional<std::uint64_t> tick;
    std::int64_t deadlineNs;  // on the monotonic clock; kNoDeadline while the ticks are frozen
};
inline constexpr std::int64_t kNoDeadline = INT64_MAX;

// The machine thread, from machineIdle: runs the game's handler for the next tick once its
// deadline has come. A game that fell behind gets the ticks it missed one an idle, up to a second.
TickDelivery deliverDueTick();
bool userTimerHooked();

// At each tick: what the game's readings give until the next.
void latchMouseForTick(bool quitting);
void latchConsoleForTick(bool quitting);

}  // namespace sdlmachine
