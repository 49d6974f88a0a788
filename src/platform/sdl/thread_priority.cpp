// Thread priority: SCHED_FIFO directly where allowed, then SDL's real-time and high priorities.
#include "platform/sdl/thread_priority.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace sdlmachine {

namespace {

std::atomic<bool> realtimeWanted{true};

// Low among real-time priorities: above every ordinary thread, below the system's own.
constexpr int kFifoPriorityAboveTheLeast = 9;

bool becomeFifo()
{
#ifdef __linux__
    sched_param param{};
    param.sched_priority = std::min(sched_get_priority_min(SCHED_FIFO) + kFifoPriorityAboveTheLeast,
                                    sched_get_priority_max(SCHED_FIFO));
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
#else
    return false;
#endif
}

bool leaveFifo()
{
#ifdef __linux__
    int policy = SCHED_OTHER;
    sched_param param{};
    if (pthread_getschedparam(pthread_self(), &policy, &param) != 0 || policy != SCHED_FIFO)
        return false;
    param.sched_priority = 0;
    return pthread_setschedparam(pthread_self(), SCHED_OTHER, &param) == 0;
#else
    return false;
#endif
}

}  // namespace

void wantRealtimeTicks(bool wanted) { realtimeWanted.store(wanted); }

bool realtimeTicksWanted() { return realtimeWanted.load(); }

void raiseThisThreadsPriority()
{
    if (becomeFifo())
        return;
    // Time-critical is real-time with this hint set (rtkit's grant on Linux); high is a nice value.
    SDL_SetHint(SDL_HINT_THREAD_FORCE_REALTIME_TIME_CRITICAL, "1");
    if (SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL) == 0)
        return;
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
}

void restoreThisThreadsPriority()
{
    if (!leaveFifo())
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_NORMAL);
}

}  // namespace sdlmachine
