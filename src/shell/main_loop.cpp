// The paced main loop.
#include "shell/main_loop.h"

#include "base/game_state.h"
#include "platform/idle.h"
#include "rules/ball.h"
#include "rules/player_control.h"
#include "shell/tick_timer.h"

void mainLoop()
{
    for (;;) {
        // The count starts at each pass, so time spent in a long pass (a dialog) is not made up.
        // The handler shares nothing with this loop but the count, which needs no fence around it.
        tickCountdown.store(static_cast<std::uint32_t>(speedSetting + 1), std::memory_order_release);
        while (tickCountdown.load(std::memory_order_acquire) != 0)
            machineIdle();
        if (ballLaunched != 0)
            stepBall();
        if (!handleInput())
            return;
    }
}
