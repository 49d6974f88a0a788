// Test support: a game started as start-up starts it, ready for the rules to be driven by hand.
#pragma once

#include <gtest/gtest.h>

#include "base/game_state.h"
#include "base/globals.h"
#include "gfx/image.h"
#include "platform/headless/headless_machine.h"
#include "rules/serve.h"
#include "support/game_fixture.h"
#include "world/playfield.h"
#include "world/sprite.h"

namespace testing_support {

// Fixture pictures (status 320 x 20, so statusTop is 179; paddle 38 x 6 served at (141, 173);
// ball 5 x 5 served at (157, 168)), the given levels, and the first serve done.
class GameOnLevel : public ::testing::Test {
protected:
    void startGame(const std::vector<LevelText>& levels, const PictureSizes& sizes = {})
    {
        resetGame();
        writeFixedPictures(sizes);
        writeLevelFile(levels);
        ASSERT_TRUE(startUpToLevelSet());
        lives = 0;
        serveBall();
    }

    // Puts the ball in flight at (x, y) with the given velocity, drawn there.
    static void flyBall(std::int16_t x, std::int16_t y, std::int16_t dx, std::int16_t dy)
    {
        backgroundImage.blit(ballSprite.x, ballSprite.y, ballSprite.x, ballSprite.y, ballSprite.width, ballSprite.height);
        setPosition(ballSprite, x, y);
        drawSprite(ballSprite);
        ballDx = dx;
        ballDy = dy;
        ballLaunched = 1;
    }

    // A serve's result: the ball resting on the paddle, both centred.
    static void expectServedOnTheCentredPaddle()
    {
        EXPECT_EQ(ballLaunched, 0);
        EXPECT_EQ(ballSprite.x, 157);
        EXPECT_EQ(ballSprite.y, 168);
        EXPECT_EQ(paddleSprite.x, 141);
        EXPECT_EQ(paddleSprite.y, 173);
    }

    static std::uint8_t screenAt(int x, int gameY) { return headless::screen()[static_cast<std::size_t>((gameY + 1) * 320 + x)]; }

    TempGameDir dir;
};

}  // namespace testing_support
