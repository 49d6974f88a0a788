// Serving, the status bar's indicators and the dialogs.
#include <gtest/gtest.h>

#include "input/keyboard.h"
#include "input/mouse.h"
#include "rules/dialog.h"
#include "rules/player_control.h"
#include "rules/status_bar.h"
#include "support/game_on_level.h"

using namespace testing_support;

namespace {

// Checks what serving, the status bar and the dialogs leave in the game's globals and on the
// screen. Starting the game makes the first serve, so a test begins with the ball resting and six
// lives. A slot is judged by one pixel: 30 is a life, 60 a speed box and 10 an empty place. Dialog
// tests must arrange a key press or a button release, since showDialog waits for one.
constexpr int kIndicatorY = 179 + 4;  // statusTop + 4, game rows

class ServeTest : public GameOnLevel {
protected:
    void SetUp() override { startGame({{"data\\BACK1.PCX", mapWith({{0, 1}})}, {"data\\BACK2.PCX", mapWith({{5, 2}})}}); }
    // Slot k of the lives (ball 5 wide: pitch 7), sampled at the icon's middle.
    static std::uint8_t lifeSlot(int k) { return screenAt(10 + k * 7 + 2, kIndicatorY + 2); }
    static std::uint8_t gaugeSlot(int k) { return screenAt(100 + k * 7 + 2, kIndicatorY + 2); }
};

TEST_F(ServeTest, FirstServeStartsANewGameAtLevelZero)
{
    EXPECT_EQ(lives, 6);
    EXPECT_EQ(currentLevel, 0);
    expectServedOnTheCentredPaddle();
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(lifeSlot(k), k < 6 ? 30 : 10) << k;
    // Two boxes mean speed 3, as the gauge shows 5 less the setting.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(gaugeSlot(k), k < 2 ? 60 : 10) << k;
    EXPECT_EQ(headless::mouseDriverX(), 2 * 141);
}

TEST_F(ServeTest, SixLostBallsLeaveNoneAndTheSeventhStartsAgain)
{
    // Starting from level 1 makes the return to level 0 below visible.
    gotoLevel(1);
    for (int lost = 1; lost <= 6; ++lost) {
        serveBall();
        EXPECT_EQ(lives, 6 - lost);
        EXPECT_EQ(currentLevel, 1);
    }
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(lifeSlot(k), 10) << k;  // lives 0: every slot wiped
    serveBall();
    EXPECT_EQ(lives, 6);
    EXPECT_EQ(currentLevel, 0);
}

TEST_F(ServeTest, GaugeShowsFiveBoxesAtZeroAndNoneAtFive)
{
    speedSetting = 0;
    drawSpeedGauge();
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(gaugeSlot(k), 60) << k;
    speedSetting = 5;
    drawSpeedGauge();
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(gaugeSlot(k), 10) << k;
}

TEST_F(ServeTest, OddPaddleAndEvenBallServeOnePixelRightOfWhereTheMouseCarriesIt)
{
    startGame({{"data\\BACK1.PCX", mapWith({{0, 1}})}}, PictureSizes{.paddleW = 37, .ballW = 4});
    // Moving would put the ball at 141 + (37 - 4) / 2 = 157, so with the paddle at 142 it is still
    // at 158.
    EXPECT_EQ(ballSprite.x, 158);
    EXPECT_EQ(paddleSprite.x, 141);
    headless::setMouseDriverPosition(2 * 142, 0);
    handleInput();
    EXPECT_EQ(ballSprite.x, 142 + 16);
}

class DialogTest : public ServeTest {};

TEST_F(DialogTest, AHeldButtonKeepsTheDialogUntilReleased)
{
    headless::setMouseButtons(kLeftButton);
    int idles = 0;
    bool shownWhileHeld = true;
    headless::setIdleHook([&] {
        // Runs each time the waiting dialog idles; 51 is a pixel of dialog 1, and the button goes
        // up on the fifth call.
        shownWhileHeld = shownWhileHeld && screenAt(160, 120) == 51;
        if (++idles == 5)
            headless::setMouseButtons(0);
    });
    showDialog(1);
    EXPECT_EQ(idles, 5);
    EXPECT_TRUE(shownWhileHeld);
    EXPECT_EQ(screenAt(160, 120), backgroundImage.pixels[120 * 320 + 160]);
    EXPECT_EQ(screenAt(100, 100), backgroundImage.pixels[100 * 320 + 100]);
}

TEST_F(DialogTest, EscapeInADialogOnlyTakesTheDialogAway)
{
    headless::pushKey(kKeyEscape);
    showDialog(0);
    EXPECT_EQ(headless::keysWaiting(), 0u);
    // The dialog has taken the Escape; left in the queue, it would make handleInput return false.
    EXPECT_TRUE(handleInput());
}

TEST_F(DialogTest, DialogStandsFiveEighthsDownAndIsWipedFromTheBackgroundOnly)
{
    // Something that is not background under the dialog stays wiped.
    setPosition(ballSprite, 150, 110);
    // Drawn before the dialog opens, so a dialog that put back saved screen pixels would bring the
    // ball back.
    drawSprite(ballSprite);
    headless::pushKey('a');
    showDialog(2);
    EXPECT_EQ(screenAt(152, 112), backgroundImage.pixels[112 * 320 + 152]);
    EXPECT_EQ(screenAt(99, 120), backgroundImage.pixels[120 * 320 + 99]);
}

}  // namespace
