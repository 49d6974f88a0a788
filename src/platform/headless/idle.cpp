// The headless machine's idle: virtual time moves on by one tick of the user timer.
#include "platform/idle.h"

#include "platform/headless/machine_state.h"

using headless::machine;

void machineIdle()
{
    ++machine().idleCalls;
    if (machine().idleHook)
        machine().idleHook();
    else
        headless::defaultIdle();
}

namespace headless {

bool defaultIdle()
{
    auto& m = machine();
    if (m.userTimerVector == &biosUserTimer)  // not hooked: no time passes
        return false;
    // The first wait after the timer is hooked sees the input of tick 0 before any tick comes.
    if (m.firstIdleSinceHooked) {
        m.firstIdleSinceHooked = false;
        return true;
    }
    raiseTick();
    return m.userTimerVector != &biosUserTimer;  // as the handler of the tick left it
}

void setIdleHook(std::function<void()> hook) { machine().idleHook = std::move(hook); }
std::uint64_t idleCalls() { return machine().idleCalls; }

}  // namespace headless
