// serveBall: a life is taken and the ball put on the centred paddle; none left starts a new game.
#include "rules/serve.h"

#include "base/game_state.h"
#include "base/globals.h"
#include "gfx/image.h"
#include "input/mouse.h"
#include "platform/practice.h"
#include "rules/status_bar.h"
#include "world/playfield.h"
#include "world/sprite.h"

namespace {
constexpr std::int16_t kSpareBallsAtStart = 6;
}

void serveBall()
{
    const std::int16_t top = statusTop();
    const std::int16_t bw = ballImage.width;
    const std::int16_t bh = ballImage.height;
    const std::int16_t pw = paddleImage.width;
    const std::int16_t ph = paddleImage.height;

    --lives;
    mouseSetPosition(static_cast<std::int16_t>((320 - pw) / 2), 0);
    if (lives == -1) {
        lives = kSpareBallsAtStart;
        // A practice run's first game starts where it was asked to; the games after it, at 0.
        practiceGame = practiceStartLevel != 0 ? 1 : 0;
        machineShowPracticeGame(practiceGame != 0);
        gotoLevel(practiceStartLevel);
        practiceStartLevel = 0;
    }
    // The old ball and paddle are not erased here: the callers have wiped or redrawn the screen.
    setPosition(ballSprite, static_cast<std::int16_t>((320 - bw) / 2), static_cast<std::int16_t>(top - ph - bh));
    drawSprite(ballSprite);
    setPosition(paddleSprite, static_cast<std::int16_t>((320 - pw) / 2), static_cast<std::int16_t>(top - ph));
    drawSprite(paddleSprite);
    drawLives();
    drawSpeedGauge();
    ballLaunched = 0;
}
