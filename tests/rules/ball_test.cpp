// The ball's flight: walls, bricks, the paddle, a lost ball, cleared levels and the won game.
#include <gtest/gtest.h>

#include "rules/ball.h"
#include "support/game_on_level.h"

using namespace testing_support;

namespace {

constexpr int kTargetBrick = 110;  // column 10, row 5: x 160..175, y 40..47
constexpr int kNeighbourBrick = 111;
constexpr int kFarBrick = 0;       // keeps the level from being cleared

class BallTest : public GameOnLevel {
protected:
    void SetUp() override { startGame({{"data\\BACK1.PCX", mapWith({{kFarBrick, 3}, {kTargetBrick, 1}, {kNeighbourBrick, 2}})}}); }
};

struct Flight {
    const char* what;
    std::int16_t x, y, dx, dy;
    std::int16_t expectX, expectY, expectDx, expectDy;
    int brickHit;  // the brick that lost a point, or -1
};

class BallFlightTest : public BallTest, public ::testing::WithParamInterface<Flight> {};

TEST_P(BallFlightTest, OneStep)
{
    const Flight& f = GetParam();
    flyBall(f.x, f.y, f.dx, f.dy);
    const int bricksBefore = bricksLeft;
    stepBall();
    EXPECT_EQ(ballSprite.x, f.expectX);
    EXPECT_EQ(ballSprite.y, f.expectY);
    EXPECT_EQ(ballDx, f.expectDx);
    EXPECT_EQ(ballDy, f.expectDy);
    EXPECT_EQ(brickSprites[kTargetBrick].active, f.brickHit == kTargetBrick ? 0 : 1);
    EXPECT_EQ(brickSprites[kNeighbourBrick].value, f.brickHit == kNeighbourBrick ? 1 : 2);
    EXPECT_EQ(bricksLeft, bricksBefore - (f.brickHit == kTargetBrick ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Bounces, BallFlightTest,
    ::testing::Values(
        Flight{"free move", 100, 100, 2, 1, 102, 101, 2, 1, -1},
        // The trial column -2 is held at -1, the left wall's: the ball bounces without moving.
        Flight{"left wall from column 0", 0, 100, -2, 1, 0, 100, 2, 1, -1},
        Flight{"left wall from column 1", 1, 100, -2, 1, 1, 100, 2, 1, -1},
        Flight{"top wall", 100, 0, 1, -1, 100, 0, 1, 1, -1},
        Flight{"brick from below", 165, 48, 1, -1, 165, 48, 1, 1, kTargetBrick},
        Flight{"brick from above", 165, 35, 1, 1, 165, 35, 1, -1, kTargetBrick},
        Flight{"brick from the side", 154, 42, 2, 1, 154, 42, -2, 1, kTargetBrick},
        Flight{"brick exactly on its corner", 155, 35, 1, 1, 155, 35, 1, -1, kTargetBrick},
        // Rows overlap only strictly: the ball's bottom row on the brick's top row is not a side hit.
        Flight{"bottom row on the brick's top row", 154, 36, 2, 1, 154, 36, 2, -1, kTargetBrick},
        Flight{"one row lower is a side hit", 154, 37, 2, 1, 154, 37, -2, 1, kTargetBrick},
        // Both bricks hold a corner: the lower index takes the hit.
        Flight{"two bricks at once", 173, 48, 1, -1, 173, 48, 1, 1, kTargetBrick}),
    [](const auto& param) {
        std::string name = param.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

struct PaddleHit {
    const char* what;
    std::int16_t ballX, dx;
    std::int16_t expectDx;
};

class PaddleOffsetTest : public BallTest, public ::testing::WithParamInterface<PaddleHit> {};

// The paddle is at x 141; offset = ball width / 2 + ball x - 141.
TEST_P(PaddleOffsetTest, FallingOntoThePaddleSetsTheSpeedFromTheOffset)
{
    const PaddleHit& p = GetParam();
    flyBall(p.ballX, 168, p.dx, 1);
    stepBall();
    EXPECT_EQ(ballDy, -1);
    EXPECT_EQ(ballDx, p.expectDx);
    EXPECT_EQ(ballSprite.y, 168);
}

INSTANTIATE_TEST_SUITE_P(Offsets, PaddleOffsetTest,
                         ::testing::Values(PaddleHit{"offset_0", 139, 1, 2}, PaddleHit{"offset_1", 140, 1, 1},
                                           PaddleHit{"offset_18", 157, -1, -1}, PaddleHit{"offset_19", 158, 1, 2},
                                           PaddleHit{"offset_19_leftwards", 158, -2, -2}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(BallTest, StrikingThePaddlesSideReversesAndSetsTheSpeed)
{
    // Ball rows 170..174 overlap the paddle's 173..178; its right edge steps onto column 141.
    flyBall(135, 170, 2, 1);
    stepBall();
    EXPECT_EQ(ballDx, -2);  // offset 2 + 135 - 141 = -4: speed 2, sign reversed
    EXPECT_EQ(ballDy, 1);
}

TEST_F(BallTest, PaddleWinsOverABrickTouchedAtTheSameTime)
{
    // The paddle lifted right under brick row 9 (y 72..79), cell 190 given a brick.
    brickSprites[190].active = 1;
    brickSprites[190].value = 1;
    setPosition(paddleSprite, 0, 80);
    flyBall(2, 76, 1, 1);  // trial rows 77..81: top corners in the brick, bottom ones on the paddle
    stepBall();
    EXPECT_EQ(brickSprites[190].value, 1);
    EXPECT_EQ(ballDy, -1);
}

TEST_F(BallTest, ThreePixelBallOvershootsTheRightWallBeforeBouncing)
{
    startGame({{"data\\BACK1.PCX", mapWith({{0, 1}})}}, PictureSizes{.ballW = 3, .ballH = 3});
    flyBall(317, 100, 2, 1);  // right edge 319 steps to 321, over the one-column wall at 320
    stepBall();
    EXPECT_EQ(ballSprite.x, 319);
    EXPECT_EQ(ballDx, 2);
    // The ball's columns 320 and 321 show at the start of the next screen row.
    EXPECT_EQ(screenAt(0, 101 + 1), 30);
    stepBall();  // the trial left edge is held at 320, on the wall
    EXPECT_EQ(ballSprite.x, 319);
    EXPECT_EQ(ballDx, -2);
    stepBall();
    EXPECT_EQ(ballSprite.x, 317);
    EXPECT_NE(screenAt(0, 102 + 1), 30);  // erased from the left edge again
}

TEST_F(BallTest, RightWallWithSpeedOneBouncesAtColumn319)
{
    flyBall(314, 100, 1, 1);  // right edge 318
    stepBall();
    EXPECT_EQ(ballSprite.x, 315);
    stepBall();
    EXPECT_EQ(ballSprite.x, 315);
    EXPECT_EQ(ballDx, -1);
}

class LostBallTest : public GameOnLevel {};

TEST_F(LostBallTest, LosingABallServesTheNextAndTakesALife)
{
    startGame({{"data\\BACK1.PCX", mapWith({{0, 1}})}, {"data\\BACK2.PCX", mapWith({{1, 1}})}});
    lives = 2;
    flyBall(20, 174, 1, 1);
    std::uint8_t dialogPixel = 0;
    headless::setIdleHook([&] {
        dialogPixel = screenAt(160, 100 + 20);  // the 120 x 40 dialog stands at (100, 100)
        headless::pushKey('x');
    });
    stepBall();
    EXPECT_EQ(dialogPixel, 51);
    EXPECT_EQ(lives, 1);
    expectServedOnTheCentredPaddle();
    EXPECT_EQ(screenAt(22, 176), backgroundImage.pixels[176 * 320 + 22]);  // the old ball erased
    EXPECT_EQ(ballDx, 1);  // velocities are left as they were
    EXPECT_EQ(headless::keysWaiting(), 0u);
}

TEST_F(LostBallTest, LosingTheLastBallRestartsAtLevelZero)
{
    startGame({{"data\\BACK1.PCX", mapWith({{0, 1}})}, {"data\\BACK2.PCX", mapWith({{1, 1}, {2, 1}})}});
    gotoLevel(1);
    lives = 0;
    flyBall(20, 174, 1, 1);
    headless::pushKey(' ');
    stepBall();
    EXPECT_EQ(lives, 6);
    EXPECT_EQ(currentLevel, 0);
    EXPECT_EQ(bricksLeft, 1);
}

class ClearedLevelTest : public GameOnLevel {};

TEST_F(ClearedLevelTest, LastBrickOfALevelLeadsToTheNextWithLivesUnchanged)
{
    startGame({{"data\\BACK1.PCX", mapWith({{kTargetBrick, 1}})}, {"data\\BACK2.PCX", mapWith({{1, 1}, {2, 1}})}});
    lives = 4;
    flyBall(165, 48, 1, -1);
    std::uint8_t dialogPixel = 0;
    headless::setIdleHook([&] {
        dialogPixel = screenAt(160, 120);
        headless::setMouseButtons(1);  // a click, released on the next wait
        headless::setIdleHook([] { headless::setMouseButtons(0); });
    });
    stepBall();
    EXPECT_EQ(dialogPixel, 50);
    EXPECT_EQ(currentLevel, 1);
    EXPECT_EQ(lives, 4);
    EXPECT_EQ(bricksLeft, 2);
    expectServedOnTheCentredPaddle();
    EXPECT_FALSE(std::filesystem::exists("PALMAR.BIN"));
}

TEST_F(ClearedLevelTest, LastBrickOfTheLastLevelWinsLogsAndRestarts)
{
    startGame({{"data\\BACK1.PCX", mapWith({{0, 1}})}, {"data\\BACK2.PCX", mapWith({{kTargetBrick, 1}})}});
    gotoLevel(1);
    lives = 3;
    headless::setClock({2005, 3, 4, 9, 7, 5});
    flyBall(165, 48, 1, -1);
    std::uint8_t dialogPixel = 0;
    headless::setIdleHook([&] {
        dialogPixel = screenAt(160, 120);
        headless::pushKey(27);
    });
    stepBall();
    EXPECT_EQ(dialogPixel, 52);
    EXPECT_EQ(readFile("PALMAR.BIN"), "// 03/04/05 - 09:07:05\r\nGagn\xE9 !\r\n\r\n");
    EXPECT_EQ(currentLevel, 0);
    EXPECT_EQ(lives, 6);
    EXPECT_EQ(bricksLeft, 1);
}

}  // namespace
