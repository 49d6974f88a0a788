// Gamepads on the page: the pad in use, as the Gamepad API reads it at each animation frame, goes
// through the rules the desktop's pads follow (the stick's curve and mickeys, A to launch, the
// shoulders for the speed, Back held to quit).
#pragma once

#include <functional>

#include "platform/host/settings.h"

namespace webpage {

// Reads the pads from now on, unless the settings turn them off; `playerActed` is told of each
// key a pad gives, as it ends a pause.
void startGamepads(const host::Settings& settings, std::function<void()> playerActed);

// While the page is paused or the game has ended, the pads give nothing, and what they held is let go.
void setGamepadsListening(bool listening);

}  // namespace webpage
