// The gamepad's rules in virtual time: the stick's speed, the d-pad's typematic, Back's hold.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/gamepad_rules.h"

using namespace host;

namespace {

// Nanoseconds in a millisecond, the unit of the times given to PadRules. The 64-bit type matters:
// 10'000 * kMs is beyond a 32-bit int.
constexpr std::int64_t kMs = 1'000'000;
// A Keystroke is a character and a scan code. Keys without a character, such as the arrows, have 0
// first.
constexpr Keystroke kRight{0, 77};

// Gives a braced list the vector type that the comparison needs. Its parentheses also keep the
// list's commas from splitting the arguments of EXPECT_EQ.
std::vector<Keystroke> keys(std::initializer_list<Keystroke> list) { return list; }

struct CurveCase {
    const char* name;
    double deflection;
    // Speed factor, then dead zone; {} takes the defaults, which the cases show to act like {1.0,
    // 0.2}.
    StickTuning tuning;
    double mickeysPerSecond;
};

class StickCurve : public testing::TestWithParam<CurveCase> {};

// The speed grows with the square of the way past the dead zone: a tenth gives 0.01 * 640 = 6.4,
// half gives 0.25 * 640 = 160. Without a dead zone, 0.475 is half of 0.95 and gives 160 too.
TEST_P(StickCurve, GivesItsMickeysASecond)
{
    EXPECT_NEAR(stickMickeysPerSecond(GetParam().deflection, GetParam().tuning), GetParam().mickeysPerSecond, 1e-9);
}

// With the dead zone at 0.2, full speed comes at 0.95: a tenth of the way past the dead zone is
// 0.275, half of it 0.575.
INSTANTIATE_TEST_SUITE_P(
    Deflections, StickCurve,
    testing::Values(CurveCase{"Centred", 0.0, {}, 0.0}, CurveCase{"AtTheDeadZonesEdge", 0.2, {}, 0.0},
                    CurveCase{"ATenthPastTheDeadZoneCreeps", 0.275, {}, 6.4},
                    CurveCase{"HalfWayPastTheDeadZoneIsAQuarterOfFullSpeed", 0.575, {}, 160.0},
                    CurveCase{"AllTheWayCrossesTheScreenInASecond", 0.95, {}, 640.0},
                    CurveCase{"BeyondTheEndIsNoFaster", 1.01, {}, 640.0},
                    CurveCase{"LeftIsNegative", -1.0, {}, -640.0},
                    CurveCase{"TwiceTheSpeedSetting", 1.0, {2.0, 0.2}, 1280.0},
                    CurveCase{"NoDeadZone", 0.475, {1.0, 0.0}, 160.0},
                    CurveCase{"ALargerDeadZoneSwallowsMore", 0.5, {1.0, 0.5}, 0.0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PadRules, TheStickKeepsItsFractionsSoACreepAddsUp)
{
    PadRules rules({});
    rules.moveStick(0.275, 0);  // 6.4 mickeys a second
    int total = 0;
    // Each 10 ms step is worth only 0.064 mickeys, so rounding step by step would give 0 for ever.
    // The 100 steps add up to 6.4: 6 are given out and 0.4 is kept.
    for (int step = 1; step <= 100; ++step)
        total += rules.advance(step * 10 * kMs).mickeysX;
    EXPECT_EQ(total, 6);
    EXPECT_EQ(rules.advance(1100 * kMs).mickeysX, 1);  // 6.4 + 0.64: the kept fraction counts
    // 0.1 lies inside the default dead zone of 0.2, so this counts as letting the stick go.
    rules.moveStick(0.1, 1100 * kMs);
    EXPECT_FALSE(rules.stickMoving());
    EXPECT_EQ(rules.advance(5000 * kMs).mickeysX, 0);
}

TEST(PadRules, TheStickMovesForTheTimeItWasHeldBeforeAChange)
{
    PadRules rules({});
    rules.moveStick(-1.0, 0);
    // moveStick first settles the time since the last call at the old deflection: 0.25 s at -640
    // is -160. Only then does the new deflection apply.
    EXPECT_EQ(rules.moveStick(0.0, 250 * kMs).mickeysX, -160);
    EXPECT_EQ(rules.advance(1000 * kMs).mickeysX, 0);
}

struct ButtonCase {
    const char* name;
    PadButton button;
    std::vector<Keystroke> keystrokes;
};

class PadButtons : public testing::TestWithParam<ButtonCase> {};

TEST_P(PadButtons, GiveTheGamesKeyOnceWhenPressed)
{
    PadRules rules({});
    EXPECT_EQ(rules.press(GetParam().button, 0).keystrokes, GetParam().keystrokes);
    // A second press without a release between them must not type the key again.
    EXPECT_TRUE(rules.press(GetParam().button, 10 * kMs).keystrokes.empty());  // still held: nothing new
    EXPECT_TRUE(rules.release(GetParam().button, 20 * kMs).keystrokes.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, PadButtons,
                         testing::Values(ButtonCase{"SouthIsSpace", PadButton::South, keys({{' ', 0}})},
                                         ButtonCase{"StartIsEnter", PadButton::Start, keys({{'\r', 0}})},
                                         ButtonCase{"LeftShoulderIsMinus", PadButton::LeftShoulder, keys({{'-', 0}})},
                                         ButtonCase{"RightShoulderIsPlus", PadButton::RightShoulder, keys({{'+', 0}})},
                                         ButtonCase{"DpadLeftIsTheLeftArrow", PadButton::DpadLeft, keys({{0, 75}})},
                                         ButtonCase{"DpadRightIsTheRightArrow", PadButton::DpadRight, keys({kRight})},
                                         ButtonCase{"BackAloneIsNothing", PadButton::Back, keys({})}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PadRules, TheDpadRepeatsAfterHalfASecondThenTenAndAHalfTimesASecond)
{
    PadRules rules({});
    EXPECT_EQ(rules.press(PadButton::DpadRight, 0).keystrokes, keys({kRight}));
    // Tells the host when the next key falls due, so that it can wait until then.
    EXPECT_EQ(rules.nextKeyDueNs(), kRepeatDelayNs);
    EXPECT_TRUE(rules.advance(kRepeatDelayNs - 1).keystrokes.empty());
    EXPECT_EQ(rules.advance(kRepeatDelayNs).keystrokes, keys({kRight}));
    EXPECT_TRUE(rules.advance(kRepeatDelayNs + kRepeatPeriodNs - 1).keystrokes.empty());
    // A late host gets every repeat that fell due, on the typematic's own beat.
    EXPECT_EQ(rules.advance(kRepeatDelayNs + 3 * kRepeatPeriodNs).keystrokes, keys({kRight, kRight, kRight}));
    // The fourth repeat after the first would be due one nanosecond later, so the release comes
    // just in time to stop it.
    EXPECT_TRUE(rules.release(PadButton::DpadRight, kRepeatDelayNs + 4 * kRepeatPeriodNs - 1).keystrokes.empty());
    EXPECT_FALSE(rules.nextKeyDueNs().has_value());
    EXPECT_TRUE(rules.advance(10'000 * kMs).keystrokes.empty());
}

TEST(PadRules, TheArrowPressedLastIsTheOneThatRepeats)
{
    PadRules rules({});
    rules.press(PadButton::DpadLeft, 0);
    EXPECT_EQ(rules.press(PadButton::DpadRight, 300 * kMs).keystrokes, keys({kRight}));
    // The right arrow's delay runs from its own press: 300 + 500 = 800 ms. The left's repeat, due
    // at 500 ms, must not appear either.
    EXPECT_TRUE(rules.advance(799 * kMs).keystrokes.empty());
    EXPECT_EQ(rules.advance(800 * kMs).keystrokes, keys({kRight}));
    rules.release(PadButton::DpadLeft, 850 * kMs);  // not the repeating one: the repeat goes on
    EXPECT_EQ(rules.advance(800 * kMs + kRepeatPeriodNs).keystrokes, keys({kRight}));
    rules.release(PadButton::DpadRight, 1000 * kMs);  // and with it released, the left does not take over
    EXPECT_TRUE(rules.advance(5000 * kMs).keystrokes.empty());
}

TEST(PadRules, BackHeldForASecondIsEscapeOnceAndAShorterPressIsNothing)
{
    PadRules rules({});
    rules.press(PadButton::Back, 0);
    EXPECT_TRUE(rules.release(PadButton::Back, kQuitHoldNs - 1).keystrokes.empty());
    // The short press must also have cancelled the hold, or Escape would come up here.
    EXPECT_TRUE(rules.advance(5 * kQuitHoldNs).keystrokes.empty());

    // Starts later than the last time used above, so that virtual time keeps moving forward.
    const std::int64_t pressed = 10 * kQuitHoldNs;
    rules.press(PadButton::Back, pressed);
    EXPECT_EQ(rules.nextKeyDueNs(), pressed + kQuitHoldNs);
    EXPECT_TRUE(rules.advance(pressed + kQuitHoldNs - 1).keystrokes.empty());
    EXPECT_EQ(rules.advance(pressed + kQuitHoldNs).keystrokes, keys({{27, 0}}));
    EXPECT_TRUE(rules.advance(pressed + 3 * kQuitHoldNs).keystrokes.empty());
    EXPECT_TRUE(rules.release(PadButton::Back, pressed + 4 * kQuitHoldNs).keystrokes.empty());
}

TEST(PadRules, ResetLetsGoOfEverythingHeld)
{
    PadRules rules({});
    rules.moveStick(1.0, 0);
    rules.press(PadButton::DpadRight, 0);
    rules.press(PadButton::Back, 0);
    rules.reset();
    EXPECT_FALSE(rules.stickMoving());
    EXPECT_FALSE(rules.nextKeyDueNs().has_value());
    // Long enough for a forgotten hold to give Escape, a forgotten arrow to repeat and a forgotten
    // stick to move.
    const PadOutput later = rules.advance(5 * kQuitHoldNs);
    EXPECT_TRUE(later.keystrokes.empty());
    EXPECT_EQ(later.mickeysX, 0);
    EXPECT_TRUE(rules.release(PadButton::Back, 6 * kQuitHoldNs).keystrokes.empty());
    // A button held through the reset gives its key again when pressed anew.
    rules.press(PadButton::South, 7 * kQuitHoldNs);
    rules.reset();
    // There was no release in between, so without the reset this press would count as still held
    // and give nothing.
    EXPECT_EQ(rules.press(PadButton::South, 8 * kQuitHoldNs).keystrokes, keys({{' ', 0}}));
}

}  // namespace
