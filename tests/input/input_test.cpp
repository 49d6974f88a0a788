// The mouse and keyboard services over the headless machine's driver and console: units, button
// bits, extended keys, and waits that poll while the machine has its turn.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/headless/headless_machine.h"
#include "support/game_fixture.h"

using namespace testing_support;

namespace {

// The headless machine's state is shared by the whole test program, so it is reset on both sides
// of each test. Tests set the driver's state directly, call the game's mouse or keyboard service,
// then compare its result with the driver and the count of idle calls.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { resetGame(); }
    void TearDown() override { resetGame(); }

    // Runs `steps[k]` at the k-th call of machineIdle (nothing after the last).
    static void script(std::vector<std::function<void()>> steps)
    {
        // The steps and the counter live on the heap because script returns before the wait under
        // test begins. Copies of the hook also share one counter, so no step runs twice.
        auto shared = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
        auto next = std::make_shared<std::size_t>(0);
        headless::setIdleHook([shared, next] {
            // Once the steps run out the state stays as the last one left it, so a script must end
            // in a state that lets the wait finish, or the test never returns.
            if (*next < shared->size())
                (*shared)[(*next)++]();
        });
    }
};

// ----- position

struct ReadingCase {
    const char* what;
    int driverX;
    int x;
};

// InputTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class HorizontalReadingTest : public InputTest, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(HorizontalReadingTest, IsHalved)
{
    headless::setMouseDriverPosition(GetParam().driverX, 123);
    EXPECT_EQ(mouseGetX(), GetParam().x);
    EXPECT_EQ(mouseGetY(), 123);
    // The starting values match no expected result, so an output that mouseGetState left unwritten
    // would be noticed.
    std::int16_t x = -1, y = -1;
    std::uint16_t buttons = 99;
    mouseGetState(x, y, buttons);
    EXPECT_EQ(x, GetParam().x);
    EXPECT_EQ(y, 123);
    EXPECT_EQ(buttons, 0);
}

// The driver counts 640 units across for 320 game columns. Halving drops the remainder, so 639
// gives 319 and 301 gives 150.
INSTANTIATE_TEST_SUITE_P(Units, HorizontalReadingTest,
                         ::testing::Values(ReadingCase{"right_edge_639", 639, 319}, ReadingCase{"left_edge_0", 0, 0},
                                           ReadingCase{"odd_1_rounds_down", 1, 0}, ReadingCase{"even_300", 300, 150},
                                           ReadingCase{"odd_301_rounds_down", 301, 150}, ReadingCase{"even_2", 2, 1},
                                           ReadingCase{"odd_3_rounds_down", 3, 1}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(InputTest, VerticalReadingPassesUnchanged)
{
    for (const int y : {0, 1, 100, 199}) {
        headless::setMouseDriverPosition(10, y);
        EXPECT_EQ(mouseGetY(), y);
    }
}

// Writing doubles x and reading halves it, so 150 goes to the driver as 300 and comes back as 150,
// while y passes through as it is.
TEST_F(InputTest, SetPositionSendsDoubleAndReadsItBack)
{
    mouseSetPosition(150, 77);
    EXPECT_EQ(headless::mouseDriverX(), 300);
    EXPECT_EQ(headless::mouseDriverY(), 77);
    EXPECT_EQ(headless::mouseSetPositionCalls(), 1);
    std::int16_t x = 0, y = 0;
    std::uint16_t buttons = 0;
    mouseGetState(x, y, buttons);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 77);
    // Until the mouse moves again.
    headless::setMouseDriverPosition(20, 30);
    EXPECT_EQ(mouseGetX(), 10);
}

// Limits apply in driver units, after the doubling: 400 becomes 800, is held at 639 and reads back
// as 319. Positions set straight on the driver are clamped too.
TEST_F(InputTest, DriverClampsPositionsToItsRange)
{
    mouseSetPosition(400, 250);  // 800 units across
    EXPECT_EQ(headless::mouseDriverX(), 639);
    EXPECT_EQ(headless::mouseDriverY(), 199);
    EXPECT_EQ(mouseGetX(), 319);
    mouseSetPosition(-3, -1);
    EXPECT_EQ(mouseGetX(), 0);
    EXPECT_EQ(mouseGetY(), 0);
    headless::setMouseDriverPosition(9999, -5);
    EXPECT_EQ(headless::mouseDriverX(), 639);
    EXPECT_EQ(headless::mouseDriverY(), 0);
}

// ----- buttons

struct ButtonCase {
    const char* what;
    std::uint16_t driver;
    std::uint16_t bits;
};

class ButtonTest : public InputTest, public ::testing::WithParamInterface<ButtonCase> {};

// Bits 0 and 1 are kept and the others dropped, so 7 reads as 3 and 4 as 0. Both ways of reading
// the buttons must agree.
TEST_P(ButtonTest, OnlyLeftAndRightCount)
{
    headless::setMouseButtons(GetParam().driver);
    EXPECT_EQ(mouseButtons(), GetParam().bits);
    std::int16_t x, y;
    std::uint16_t buttons = 99;
    mouseGetState(x, y, buttons);
    EXPECT_EQ(buttons, GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(Bits, ButtonTest,
                         ::testing::Values(ButtonCase{"none", 0, 0}, ButtonCase{"left", 1, 1},
                                           ButtonCase{"right", 2, 2}, ButtonCase{"left_and_right", 3, 3},
                                           ButtonCase{"middle_alone", 4, 0},  // the middle button alone is never seen
                                           ButtonCase{"all_three", 7, 3}, ButtonCase{"high_bits_only", 0xFFF8, 0}),
                         [](const auto& param) { return std::string(param.param.what); });

// With a mouse the reset returns the number of buttons, 2, and 0 means there is no driver.
TEST_F(InputTest, ResetReportsTheButtonsOrNoDriver)
{
    EXPECT_EQ(mouseReset(), 2);
    headless::setMousePresent(false);
    EXPECT_EQ(mouseReset(), 0);
}

TEST_F(InputTest, PointerShownAndHidden)
{
    mouseShowPointer(1);
    EXPECT_EQ(headless::pointerShowCount(), 1);
    mouseShowPointer(0);
    EXPECT_EQ(headless::pointerShowCount(), 0);
    mouseShowPointer(0x80);  // any non-zero flag shows it
    EXPECT_EQ(headless::pointerShowCount(), 1);
}

TEST_F(InputTest, WithoutAMouseNoButtonAndThePositionTheGameSet)
{
    headless::setMousePresent(false);
    // Buttons are set as pressed on purpose: with no mouse present they must still read as 0.
    headless::setMouseButtons(3);
    mouseSetPosition(141, 80);
    headless::setMouseDriverPosition(5, 5);  // no mouse to move
    std::int16_t x = 0, y = 0;
    std::uint16_t buttons = 99;
    mouseGetState(x, y, buttons);
    EXPECT_EQ(x, 141);
    EXPECT_EQ(y, 80);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(mouseButtons(), 0);
}

// ----- the waits

TEST_F(InputTest, WaitReleaseReturnsAtOnceWithNoButton)
{
    mouseWaitRelease();
    EXPECT_EQ(headless::idleCalls(), 0u);
}

TEST_F(InputTest, WaitReleasePollsUntilEveryButtonIsUp)
{
    headless::setMouseButtons(3);
    // The second step releases the right button but leaves the left one down, so the wait must go
    // on. The fourth leaves only the middle button, which ends it after four idle calls.
    script({[] {}, [] { headless::setMouseButtons(1); }, [] {}, [] { headless::setMouseButtons(4); }});
    mouseWaitRelease();  // the middle button does not count
    EXPECT_EQ(headless::idleCalls(), 4u);
}

TEST_F(InputTest, WaitClickWithAButtonAlreadyHeldReturnsAfterTheRelease)
{
    headless::setMouseButtons(2);
    // The left button joins while the right is held, yet the result stays 2, and the wait ends
    // only when both are up.
    script({[] { headless::setMouseButtons(3); }, [] {}, [] { headless::setMouseButtons(0); }});
    EXPECT_EQ(mouseWaitClick(), 2);  // the bits of the first reading
    EXPECT_EQ(headless::idleCalls(), 3u);
}

TEST_F(InputTest, WaitClickWaitsForAPressThenItsRelease)
{
    // The middle button in the second step is not a press. The left press in the third sets the
    // result and the release in the fourth ends the wait.
    script({[] {}, [] { headless::setMouseButtons(4); }, [] { headless::setMouseButtons(1); },
            [] { headless::setMouseButtons(0); }});
    EXPECT_EQ(mouseWaitClick(), 1);
    EXPECT_EQ(headless::idleCalls(), 4u);
}

TEST_F(InputTest, WaitLeftClickIgnoresTheRightButtonAndKeepsTheLeftPressReading)
{
    headless::setMouseButtons(2);
    headless::setMouseDriverPosition(100, 10);
    // The right button held at the start is ignored. The second step presses left at 201, which
    // reads as 100, with both buttons down. The later move to 400 would read as 200, so the
    // expected 100 and 50 can only come from the moment of the press.
    script({[] { headless::setMouseButtons(0); },
            [] {
                headless::setMouseDriverPosition(201, 50);
                headless::setMouseButtons(3);
            },
            [] {
                headless::setMouseDriverPosition(400, 90);  // moved while held
                headless::setMouseButtons(1);
            },
            [] { headless::setMouseButtons(0); }});
    std::int16_t x = 0, y = 0;
    std::uint16_t buttons = 0;
    mouseWaitLeftClick(x, y, buttons);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    // The wait looks for the left button, but the reading it returns keeps the right one as well.
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(headless::mouseDriverX(), 400);
    EXPECT_EQ(headless::idleCalls(), 4u);
}

// ----- keys

TEST_F(InputTest, ReadKeyWithNoKeyReturnsZeroAtOnce)
{
    EXPECT_EQ(readKey(), 0);
    EXPECT_EQ(headless::idleCalls(), 0u);
}

// 'K' is character 75 and 'M' is 77, the same numbers as the scan codes of Left and Right. A
// caller of readKey therefore cannot tell these capitals from the arrows.
TEST_F(InputTest, ArrowsGiveTheirScanCodesLikeKAndM)
{
    headless::pushExtendedKey(75);
    headless::pushExtendedKey(77);
    headless::pushKey('K');
    headless::pushKey('M');
    EXPECT_EQ(readKey(), 75);
    EXPECT_EQ(readKey(), 77);
    EXPECT_EQ(readKey(), 75);
    EXPECT_EQ(readKey(), 77);
    EXPECT_EQ(readKey(), 0);
}

TEST_F(InputTest, OneCallTakesAtMostOneKey)
{
    headless::pushExtendedKey(77);
    headless::pushKey(27);
    headless::pushKey(0xE0);
    // The extended key is taken whole by one call: two of the three keys remain, with no part of
    // it left to be read as a key of its own.
    EXPECT_EQ(readKey(), 77);
    EXPECT_EQ(headless::keysWaiting(), 2u);
    EXPECT_EQ(readKey(), 27);
    EXPECT_EQ(headless::keysWaiting(), 1u);
    EXPECT_EQ(readKey(), 0xE0);  // a character code above 127 stays positive
    EXPECT_EQ(headless::keysWaiting(), 0u);
    EXPECT_EQ(headless::idleCalls(), 0u);
}

TEST_F(InputTest, GameKeysArriveAsTheirCharacters)
{
    // Each key is read back before the next is pushed, so a mismatch points to one constant.
    for (const int key : {kKeyEscape, kKeySpace, kKeyPlus, kKeyMinus}) {
        headless::pushKey(static_cast<std::uint8_t>(key));
        EXPECT_EQ(readKey(), key);
    }
}

}  // namespace
