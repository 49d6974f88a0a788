// Fine timers on POSIX: on Linux the calling thread's timer slack lowered to 1 ns, so that its
// sleeps end on time; elsewhere they do already.
#include "platform/sdl/fine_timer.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace sdlmachine {

FineTimer::FineTimer()
{
#ifdef __linux__
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

FineTimer::~FineTimer() = default;

}  // namespace sdlmachine
