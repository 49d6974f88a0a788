// The player's control: keys, the mouse, the launch, the speed setting and the paddle's bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "input/keyboard.h"
#include "rules/player_control.h"
#include "support/game_on_level.h"

using namespace testing_support;

namespace {

// Checks how one handleInput pass turns queued keys, mouse buttons and the pointer into changes to
// the paddle, the ball and the speed. SetUp starts a fresh game with the paddle at 141; a test
// then feeds the headless input, calls handleInput and reads the game's globals, the pointer or
// the screen. The pointer counts two units to a game pixel, so mouseAt doubles its x. Because a
// pass takes the paddle's place from the pointer, what one pass leaves there is the next one's
// starting point.
class ControlTest : public GameOnLevel {
protected:
    void SetUp() override
    {
        startGame({{"data\\BACK1.PCX", mapWith({{0, 1}})}});
        // serveBall put the pointer on the served paddle's x.
        ASSERT_EQ(headless::mouseDriverX(), 2 * 141);
    }
    static void mouseAt(int x) { headless::setMouseDriverPosition(2 * x, 0); }
};

TEST_F(ControlTest, PaddleAndRestingBallFollowTheMouse)
{
    mouseAt(200);
    EXPECT_TRUE(handleInput());
    EXPECT_EQ(paddleSprite.x, 200);
    // (38 - 5) / 2 rounds down to 16, so the resting ball goes to 216.
    EXPECT_EQ(ballSprite.x, 200 + (38 - 5) / 2);
    EXPECT_EQ(ballSprite.y, 168);
    EXPECT_EQ(screenAt(141, 175), backgroundImage.pixels[175 * 320 + 141]);  // erased where it was
    // 237 is the paddle's last column at its new place: 200 + 38 - 1.
    EXPECT_EQ(screenAt(237, 175), 20);
}

TEST_F(ControlTest, EscapeEndsThePassBeforeAnythingElse)
{
    mouseAt(200);
    headless::setMouseButtons(1);
    headless::pushKey(kKeyEscape);
    // Counted after the set-up, so that the comparison below covers only what handleInput does.
    const int setPositions = headless::mouseSetPositionCalls();
    EXPECT_FALSE(handleInput());
    EXPECT_EQ(paddleSprite.x, 141);
    EXPECT_EQ(ballLaunched, 0);
    EXPECT_EQ(headless::mouseSetPositionCalls(), setPositions);
}

TEST_F(ControlTest, ArrowsMoveTenPixelsFromTheMouseAndPutThePointerBack)
{
    headless::pushExtendedKey(kKeyRight);
    handleInput();
    EXPECT_EQ(paddleSprite.x, 151);
    // 302 is 2 * 151. The next pass starts from here, so Left takes 10 from 151 and comes back to
    // 141.
    EXPECT_EQ(headless::mouseDriverX(), 302);
    headless::pushKey('K');  // the character with the Left arrow's scan code acts the same
    handleInput();
    EXPECT_EQ(paddleSprite.x, 141);
}

TEST_F(ControlTest, AtTheLeftEdgeLeftChangesNothing)
{
    mouseAt(0);
    handleInput();
    ASSERT_EQ(paddleSprite.x, 0);
    const int setPositions = headless::mouseSetPositionCalls();
    headless::pushExtendedKey(kKeyLeft);
    handleInput();
    EXPECT_EQ(paddleSprite.x, 0);
    EXPECT_EQ(headless::mouseSetPositionCalls(), setPositions);
}

TEST_F(ControlTest, MouseBeyondTheRightBoundStopsThePaddleAt319MinusItsWidth)
{
    // Pointer 600 stands for x 300, past the bound of 281, so it is pulled back to 562.
    mouseAt(300);
    handleInput();
    EXPECT_EQ(paddleSprite.x, 319 - 38);
    EXPECT_EQ(headless::mouseDriverX(), 2 * (319 - 38));
}

struct Launch {
    const char* what;
    // One bit per button: 1 left, 2 right, 4 middle, so 3 holds left and right together.
    std::uint16_t buttons;
    std::int16_t key;
    bool launches;
};

class LaunchTest : public ControlTest, public ::testing::WithParamInterface<Launch> {};

TEST_P(LaunchTest, LaunchesOnlyOnTheLeftButtonAloneOrSpace)
{
    headless::setMouseButtons(GetParam().buttons);
    if (GetParam().key != 0)
        headless::pushKey(static_cast<std::uint8_t>(GetParam().key));
    headless::queueRandomValues({7});
    handleInput();
    EXPECT_EQ(ballLaunched, GetParam().launches ? 1 : 0);
    if (GetParam().launches) {
        EXPECT_EQ(ballDx, -1);  // 7 % 2 is not 0: to the left
        EXPECT_EQ(ballDy, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, LaunchTest,
                         ::testing::Values(Launch{"left", 1, 0, true}, Launch{"right", 2, 0, false},
                                           Launch{"both", 3, 0, false}, Launch{"middle", 4, 0, false},
                                           Launch{"space", 0, kKeySpace, true},
                                           Launch{"space_with_both_held", 3, kKeySpace, true}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(ControlTest, LaunchDirectionComesFromTheGenerator)
{
    headless::queueRandomValues({4});
    headless::pushKey(kKeySpace);
    handleInput();
    EXPECT_EQ(ballDx, 1);
}

TEST_F(ControlTest, LaunchInFlightDoesNothingAndTheLaunchedBallStaysBehind)
{
    headless::pushKey(kKeySpace);
    mouseAt(100);
    handleInput();
    ASSERT_EQ(ballLaunched, 1);
    EXPECT_EQ(ballSprite.x, 157);  // launched in this pass: it does not follow the paddle
    // A launch sets ballDx to 1 or -1, so a 2 still there after the second Space proves that no
    // launch took place.
    ballDx = 2;
    headless::pushKey(kKeySpace);
    handleInput();
    EXPECT_EQ(ballDx, 2);
}

TEST_F(ControlTest, BlockedPaddleStaysAndTriesAgainFromTheMouse)
{
    ballLaunched = 1;
    flyBall(181, 170, -1, -1);  // right of the paddle (141..178): the moved paddle's corner (182, 173) is in it
    mouseAt(145);
    handleInput();
    EXPECT_EQ(paddleSprite.x, 141);
    // With the ball out of the way and no new mouseAt, the paddle reaches 145 because the refused
    // move left the pointer there.
    flyBall(250, 100, -1, -1);
    handleInput();
    EXPECT_EQ(paddleSprite.x, 145);
}

// The setting runs from 0, the fastest, to 5, the slowest, so plus lowers it and minus raises it;
// at either end before equals after.
struct SpeedKey {
    const char* what;
    std::int16_t before;
    std::int16_t key;
    std::int16_t after;
};

class SpeedTest : public ControlTest, public ::testing::WithParamInterface<SpeedKey> {};

TEST_P(SpeedTest, PlusAndMinusStayWithinTheGaugeAndRedrawOnlyOnAChange)
{
    speedSetting = GetParam().before;
    // Spoil the gauge's row on screen: only a redraw puts it right.
    const std::size_t gaugeRow = (179 + 4 + 1) * 320;
    // Forty columns cover the five boxes, which stand 7 apart (35 columns), and 0xEE is neither of
    // the values 60 and 10 that a redraw leaves.
    std::fill_n(headless::mutableScreen().begin() + gaugeRow + 100, 40, 0xEE);
    headless::pushKey(static_cast<std::uint8_t>(GetParam().key));
    handleInput();
    EXPECT_EQ(speedSetting, GetParam().after);
    const bool redrawn = headless::screen()[gaugeRow + 100] != 0xEE;
    EXPECT_EQ(redrawn, GetParam().before != GetParam().after);
    if (redrawn) {
        // The gauge fills from the left: setting 2 gives 3 boxes, so x 100, 107 and 114 hold 60
        // while 121 and 128 hold 10.
        const int boxes = 5 - GetParam().after;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(headless::screen()[gaugeRow + 100 + static_cast<std::size_t>(k * 7)], k < boxes ? 60 : 10) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, SpeedTest,
                         ::testing::Values(SpeedKey{"plus_from_3", 3, kKeyPlus, 2},
                                           SpeedKey{"minus_from_3", 3, kKeyMinus, 4},
                                           SpeedKey{"plus_at_the_fastest", 0, kKeyPlus, 0},
                                           SpeedKey{"minus_at_the_slowest", 5, kKeyMinus, 5},
                                           SpeedKey{"plus_to_the_fastest", 1, kKeyPlus, 0},
                                           SpeedKey{"minus_to_the_slowest", 4, kKeyMinus, 5}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(ControlTest, StillMouseAndNoKeyDrawNothing)
{
    const auto before = headless::screen();
    EXPECT_TRUE(handleInput());
    EXPECT_EQ(headless::screen(), before);
}

}  // namespace
