// stepBall: the ball moves, or bounces without moving, and a hit carries out what it brings about.
#include "rules/ball.h"

#include <algorithm>

#include "base/game_state.h"
#include "base/globals.h"
#include "gfx/image.h"
#include "rules/dialog.h"
#include "rules/move.h"
#include "rules/serve.h"
#include "rules/victory_log.h"
#include "world/playfield.h"
#include "world/sprite.h"

namespace {

constexpr std::int16_t kLevelClearedDialog = 0;
constexpr std::int16_t kBallLostDialog = 1;
constexpr std::int16_t kGameWonDialog = 2;

void eraseFromBackground(const Sprite& sprite)
{
    backgroundImage.blit(sprite.x, sprite.y, sprite.x, sprite.y, sprite.width, sprite.height);
}

void loseBall()
{
    showDialog(kBallLostDialog);
    eraseFromBackground(paddleSprite);
    eraseFromBackground(ballSprite);
    serveBall();
}

// Negates the component across which the ball struck: the rows overlapping (strictly) means a
// side hit. Only the current position counts, not the trial one.
void bounceOff(const Sprite& hit)
{
    const auto hitBottom = static_cast<std::int16_t>(hit.y + hit.height - 1);
    const auto ballBottom = static_cast<std::int16_t>(ballSprite.y + ballSprite.height - 1);
    const bool rowsOverlap = ballSprite.y < hitBottom && ballBottom > hit.y;
    if (rowsOverlap)
        ballDx = static_cast<std::int16_t>(-ballDx);
    else
        ballDy = static_cast<std::int16_t>(-ballDy);
}

// The paddle sets the horizontal speed from where the ball's centre lies on it, in fixed pixel
// counts whatever the paddle's width.
void aimFromPaddle(const Sprite& paddle)
{
    const auto offset = static_cast<std::int16_t>(ballSprite.width / 2 + ballSprite.x - paddle.x);
    const std::int16_t speed = (offset >= 1 && offset <= 18) ? 1 : 2;
    ballDx = static_cast<std::int16_t>(ballDx < 0 ? -speed : speed);
}

void levelCleared()
{
    ++lives;
    if (currentLevel == levelCount - 1) {
        showDialog(kGameWonDialog);
        if (practiceGame == 0)  // a game that skipped levels has won nothing to record
            appendVictoryLog();
        lives = 0;
    } else {
        showDialog(kLevelClearedDialog);
        ++currentLevel;
        loadLevel();
    }
    serveBall();
}

}  // namespace

void stepBall()
{
    // The right bound applies to the ball's left edge, so a ball wider than 2 pixels stepping by 2
    // can pass its right edge over the one-column right wall: the original let it overshoot.
    const auto tx = static_cast<std::int16_t>(std::clamp<int>(ballSprite.x + ballDx, -1, 320));
    const auto ty = static_cast<std::int16_t>(std::clamp<int>(ballSprite.y + ballDy, -1, statusTop()));

    Sprite* hit = findCollision(ballSprite, tx, ty);
    if (hit == nullptr) {
        // The original moved it with moveIfFree, whose query, the same as the one just made on
        // the same sprites, could only find the place free again: the ball is moved without it.
        moveSprite(ballSprite, tx, ty);
        return;
    }
    if (hit->kind == SpriteKind::Wall && hit->value == static_cast<std::uint8_t>(WallSide::Bottom)) {
        loseBall();
        return;
    }

    // A hit never moves the ball: its new direction takes effect at the next step.
    bounceOff(*hit);
    if (hit->kind == SpriteKind::Paddle)
        aimFromPaddle(*hit);
    if (hit->kind != SpriteKind::Brick)
        return;

    hitBrick(*hit);
    if (bricksLeft != 0)
        return;
    levelCleared();
}
