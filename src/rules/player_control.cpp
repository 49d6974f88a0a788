// handleInput: the mouse is read once and at most one key, in the order the original acted on them.
#include "rules/player_control.h"

#include <algorithm>

#include "base/game_state.h"
#include "base/globals.h"
#include "base/random.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "rules/move.h"
#include "rules/status_bar.h"
#include "world/sprite.h"

namespace {
constexpr std::int16_t kArrowStep = 10;
constexpr std::int16_t kFastestSpeed = 0;
constexpr std::int16_t kSlowestSpeed = 5;
constexpr std::int16_t kSpeedStays = -1;
}  // namespace

bool handleInput()
{
    std::int16_t mouseX = 0;
    std::int16_t mouseY = 0;
    std::uint16_t buttons = 0;
    mouseGetState(mouseX, mouseY, buttons);
    std::int16_t trialX = mouseX;
    std::int16_t newSpeed = kSpeedStays;

    switch (readKey()) {
    case kKeyEscape:
        return false;
    case kKeySpace:
        buttons = kLeftButton;  // as if the left button alone were held
        break;
    case kKeyPlus:
        newSpeed = std::clamp<std::int16_t>(static_cast<std::int16_t>(speedSetting - 1), kFastestSpeed, kSlowestSpeed);
        break;
    case kKeyMinus:
        newSpeed = std::clamp<std::int16_t>(static_cast<std::int16_t>(speedSetting + 1), kFastestSpeed, kSlowestSpeed);
        break;
    case kKeyLeft:
        trialX = static_cast<std::int16_t>(trialX - kArrowStep);
        break;
    case kKeyRight:
        trialX = static_cast<std::int16_t>(trialX + kArrowStep);
        break;
    default:
        break;
    }

    if (newSpeed != kSpeedStays && newSpeed != speedSetting) {
        speedSetting = newSpeed;
        drawSpeedGauge();
    }

    // The state counts, not a change of it: a left button held down launches the next ball too.
    if (buttons == kLeftButton && ballLaunched == 0) {
        const std::int16_t r = randomBelow(2);
        ballDx = r != 0 ? -1 : 1;
        ballDy = -1;
        ballLaunched = 1;
    }

    // The paddle's right edge stops at column 318, one short of the last: the original's bound.
    const auto maxX = static_cast<std::int16_t>(319 - paddleSprite.width);
    if (trialX > maxX)
        trialX = maxX;
    if (trialX < 0)
        trialX = 0;

    // The pointer follows the paddle wherever keys or the edges put it, so mouse and keys mix.
    if (trialX != mouseX)
        mouseSetPosition(trialX, paddleSprite.y);
    if (trialX == paddleSprite.x)
        return true;

    moveIfFree(paddleSprite, trialX, paddleSprite.y);
    if (ballLaunched == 0)
        moveIfFree(ballSprite, static_cast<std::int16_t>(paddleSprite.x + (paddleSprite.width - ballSprite.width) / 2),
                   static_cast<std::int16_t>(paddleSprite.y - ballSprite.height));
    return true;
}
