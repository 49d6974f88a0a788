// The host's gamepads on SDL's virtual joystick, in virtual time: the stick moving the mouse
// driver, the buttons giving the keys the game reads, Back's hold, pads coming, going and taking
// over, the window in the background, and a pad that only SDL_GAMECONTROLLERCONFIG describes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "input/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/keyboard_buffer.h"
#include "platform/sdl/virtual_gamepad.h"

using namespace sdlhost;

namespace {

// The gamepad calls take their times in nanoseconds, and the tests count in milliseconds.
constexpr std::int64_t kMs = 1'000'000;
// The middle of the driver's 640 units, so that a full push of a quarter second, 160 units either
// way, is never cut short at an edge.
constexpr int kStartX = 320;

// SDL's game controllers for one test, stopped after everything that used them.
struct GamepadSubsystem {
    GamepadSubsystem() : started(startGamepadSubsystem()) {}
    // Closes every SDL subsystem, not only the controllers, so two of these must not overlap: the
    // end of one would stop the other's SDL as well.
    ~GamepadSubsystem() { SDL_Quit(); }
    // Kept for the test to check, since ASSERT_TRUE returns from its function and can't be used in
    // a constructor.
    bool started;
};

// The keys waiting for the game, as its readKey gives them.
std::vector<std::int16_t> keysRead()
{
    std::vector<std::int16_t> keys;
    // Zero is readKey's sign that nothing waits. Reading up to it empties the buffer, so a second
    // call gives only the keys that came after the first.
    for (std::int16_t key = readKey(); key != 0; key = readKey())
        keys.push_back(key);
    return keys;
}

// Counted from kStartX and not from the last call, so successive pushes add up; left is negative.
int driverDx() { return mouseDriverRead().x - kStartX; }

class Gamepad : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sdl_.started) << SDL_GetError();
        // The keyboard buffer and the driver's position outlive a test, so both are reset to keep
        // one test's leftovers out of the next.
        sdlmachine::clearKeyboardBuffer();
        mouseDriverSetPosition(kStartX, 100);
    }

    // The host's turn at ms milliseconds: the pads read, their events handled, the time run.
    void at(std::int64_t ms, Gamepads& gamepads)
    {
        // Turns the state set on the virtual pads into queued events, so it has to come before the
        // queue is read. The poll comes last, so that time runs on with the new state.
        SDL_GameControllerUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
            gamepads.handle(event, ms * kMs);
        gamepads.poll(ms * kMs);
    }
    void at(std::int64_t ms) { at(ms, gamepads_); }

    // Declared first and so destroyed last: the pads below let go of their controllers before
    // SDL_Quit. In the same way changes_ outlives the callback that counts in it.
    GamepadSubsystem sdl_;
    int changes_ = 0;
    Gamepads gamepads_{{}, [this] { ++changes_; }};
    VirtualGamepad pad_;
};

struct StickCase {
    // Becomes part of the test's name, so it may hold no spaces or punctuation.
    const char* name;
    Sint16 leftX;
    int unitsInAQuarterSecond;  // a full push crosses the driver's 640 units in a second
};

class GamepadStick : public Gamepad, public testing::WithParamInterface<StickCase> {};

// Half the deflection is expected to give a quarter of the speed, not half: 0.5 * 0.5 * 640 units
// a second is 160, which makes 40 in a quarter second. The 6000 case lies under the dead zone's
// edge, a fifth of 32767 or about 6553, and must not move at all.
TEST_P(GamepadStick, MovesTheDriversPositionAtItsRate)
{
    ASSERT_TRUE(pad_.attach("stick pad")) << SDL_GetError();
    at(0);
    pad_.setAxis(SDL_CONTROLLER_AXIS_LEFTX, GetParam().leftX);
    // The same moment again, so that the push is known from 0 and the next 125 ms count in full.
    at(0);
    at(125);
    EXPECT_NEAR(driverDx(), GetParam().unitsInAQuarterSecond / 2, 1);
    at(250);
    EXPECT_NEAR(driverDx(), GetParam().unitsInAQuarterSecond, 1);
    EXPECT_EQ(mouseDriverRead().y, 100);
    pad_.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    // Lets the release arrive at 250 before time goes on; the 750 ms after it must add nothing.
    at(250);
    at(1000);
    EXPECT_NEAR(driverDx(), GetParam().unitsInAQuarterSecond, 1);
}

// The dead zone is a fifth of the travel and 95 % counts as all the way: 18841 is half way between.
INSTANTIATE_TEST_SUITE_P(Deflections, GamepadStick,
                         testing::Values(StickCase{"AllTheWayRight", 32767, 160}, StickCase{"AllTheWayLeft", -32768, -160},
                                         StickCase{"HalfWayPastTheDeadZone", 18841, 40},
                                         StickCase{"InsideTheDeadZone", 6000, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

struct ButtonCase {
    const char* name;
    SDL_GameControllerButton button;
    // As readKey returns them: the character for ordinary keys and the scan code for the arrows,
    // which have no character. Empty where the button gives no key.
    std::vector<std::int16_t> keys;
};

class GamepadButton : public Gamepad, public testing::WithParamInterface<ButtonCase> {};

TEST_P(GamepadButton, GivesTheKeyTheGameReads)
{
    ASSERT_TRUE(pad_.attach("button pad")) << SDL_GetError();
    at(0);
    pad_.setButton(GetParam().button, true);
    at(10);
    EXPECT_EQ(keysRead(), GetParam().keys);
    pad_.setButton(GetParam().button, false);
    // The key belongs to the press, so the release must add none. For Back this ends a hold of
    // only 10 ms, far short of the second it needs.
    at(20);
    EXPECT_EQ(keysRead(), std::vector<std::int16_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GamepadButton,
    testing::Values(ButtonCase{"SouthIsSpace", SDL_CONTROLLER_BUTTON_A, {32}},
                    ButtonCase{"StartIsEnter", SDL_CONTROLLER_BUTTON_START, {13}},
                    ButtonCase{"LeftShoulderIsMinus", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {45}},
                    ButtonCase{"RightShoulderIsPlus", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {43}},
                    ButtonCase{"DpadLeftIsTheLeftArrow", SDL_CONTROLLER_BUTTON_DPAD_LEFT, {75}},
                    ButtonCase{"DpadRightIsTheRightArrow", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {77}},
                    ButtonCase{"EastIsNothing", SDL_CONTROLLER_BUTTON_B, {}},
                    ButtonCase{"BackPressedBrieflyIsNothing", SDL_CONTROLLER_BUTTON_BACK, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Gamepad, TheDpadHeldRepeatsLikeAKey)
{
    ASSERT_TRUE(pad_.attach("dpad pad")) << SDL_GetError();
    at(0);
    pad_.setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    at(0);
    at(490);
    EXPECT_EQ(keysRead(), (std::vector<std::int16_t>{77}));
    // One late turn delivers all the repeats that fell due: 500, 592, 684, 776, 868 and 960 ms
    // make six.
    at(1000);  // repeats at 500 ms and then every 92 ms
    EXPECT_EQ(keysRead(), (std::vector<std::int16_t>{77, 77, 77, 77, 77, 77}));
    pad_.setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    at(1000);
    at(3000);
    EXPECT_EQ(keysRead(), std::vector<std::int16_t>{});
}

TEST_F(Gamepad, BackHeldForASecondIsEscape)
{
    ASSERT_TRUE(pad_.attach("back pad")) << SDL_GetError();
    at(0);
    pad_.setButton(SDL_CONTROLLER_BUTTON_BACK, true);
    at(0);
    pad_.setButton(SDL_CONTROLLER_BUTTON_BACK, false);
    // The release is seen here, 990 ms after the press, and must cancel the hold for good: the
    // turn at 3000 gives nothing either.
    at(990);
    at(3000);
    EXPECT_EQ(keysRead(), std::vector<std::int16_t>{});

    pad_.setButton(SDL_CONTROLLER_BUTTON_BACK, true);
    at(5000);
    at(5990);
    EXPECT_EQ(keysRead(), std::vector<std::int16_t>{});
    // The hold began at 5000 and is due at 6000, so 10 ms remain. The -1 passed in must not win as
    // the shorter wait.
    EXPECT_EQ(gamepads_.shortenWait(-1, 5990 * kMs), 10 * kMs);  // the host wakes for it
    at(6000);
    EXPECT_EQ(keysRead(), (std::vector<std::int16_t>{27}));
    // Back is still down, but unlike the D-pad it doesn't repeat: one hold gives one Escape.
    at(9000);
    EXPECT_EQ(keysRead(), std::vector<std::int16_t>{});
}

TEST_F(Gamepad, APadDetachedAndAttachedAgainIsDroppedAndTakenAgain)
{
    EXPECT_EQ(gamepads_.inUseNote(), "");
    ASSERT_TRUE(pad_.attach("sofa pad")) << SDL_GetError();
    at(0);
    EXPECT_EQ(gamepads_.inUseNote(), "sofa pad: hold Back to quit");
    EXPECT_EQ(changes_, 1);
    pad_.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // Held from 0 and never released before the pad goes, so a hold that outlived its pad would
    // show up as an Escape by 2000.
    pad_.setButton(SDL_CONTROLLER_BUTTON_BACK, true);
    at(0);
    at(100);
    EXPECT_GT(driverDx(), 0);

    pad_.detach();
    at(200);
    EXPECT_EQ(gamepads_.inUseNote(), "");
    EXPECT_EQ(changes_, 2);
    // Taken after the turn that sees the pad go, so the test doesn't depend on whether the last
    // 100 ms before it still counted.
    const int movedBeforeLeaving = driverDx();
    at(2000);
    EXPECT_EQ(driverDx(), movedBeforeLeaving);  // the stick that went away pushes no more
    EXPECT_EQ(keysRead(), std::vector<std::int16_t>{});  // nor does the Back that was held

    ASSERT_TRUE(pad_.attach("sofa pad")) << SDL_GetError();
    at(3000);
    EXPECT_EQ(gamepads_.inUseNote(), "sofa pad: hold Back to quit");
    EXPECT_EQ(changes_, 3);
    pad_.setButton(SDL_CONTROLLER_BUTTON_A, true);
    pad_.setAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    at(3000);
    at(3250);
    EXPECT_EQ(keysRead(), (std::vector<std::int16_t>{32}));
    EXPECT_NEAR(driverDx(), movedBeforeLeaving - 160, 1);
}

TEST_F(Gamepad, APressOnAnotherPadHandsTheGameToIt)
{
    VirtualGamepad second;
    ASSERT_TRUE(pad_.attach("first pad")) << SDL_GetError();
    ASSERT_TRUE(second.attach("second pad")) << SDL_GetError();
    at(0);
    EXPECT_EQ(gamepads_.inUseNote(), "first pad: hold Back to quit");
    // A stick alone doesn't take the game over: the second pad's full push for 500 ms leaves the
    // pointer where it was.
    second.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    at(0);
    at(500);
    EXPECT_EQ(driverDx(), 0);

    // The press that takes over isn't used up by doing so; its Enter still reaches the game.
    second.setButton(SDL_CONTROLLER_BUTTON_START, true);
    at(500);
    EXPECT_EQ(gamepads_.inUseNote(), "second pad: hold Back to quit");
    EXPECT_EQ(keysRead(), (std::vector<std::int16_t>{13}));
    // Turned round in the same moment as the takeover, so the earlier push to the right has no
    // time to count and 250 ms give the full -160.
    second.setAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    at(500);
    at(750);
    EXPECT_NEAR(driverDx(), -160, 1);
    // The first pad is still attached, so the game falls back to it without a press.
    second.detach();
    at(800);
    EXPECT_EQ(gamepads_.inUseNote(), "first pad: hold Back to quit");
}

TEST_F(Gamepad, WhileTheWindowIsInTheBackgroundThePadIsIgnored)
{
    ASSERT_TRUE(pad_.attach("sofa pad")) << SDL_GetError();
    at(0);
    pad_.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad_.setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    at(0);
    // Throws away the arrow from the D-pad's press, so that a key found later must have come from
    // the background.
    keysRead();
    gamepads_.setListening(false);
    EXPECT_GE(gamepads_.shortenWait(-1, 0), 100 * kMs);  // only to see pads come and go
    at(100);
    pad_.setButton(SDL_CONTROLLER_BUTTON_A, true);
    // A new value, because SDL reports an axis only when it changes. The D-pad is still held as
    // well, and its repeats must not come through either.
    pad_.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    at(1000);
    EXPECT_EQ(driverDx(), 0);
    EXPECT_EQ(keysRead(), std::vector<std::int16_t>{});

    gamepads_.setListening(true);
    pad_.setButton(SDL_CONTROLLER_BUTTON_A, false);
    pad_.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    at(2000);
    at(2250);
    // Only the quarter second since 2000 counts; the time in the background isn't made up.
    EXPECT_NEAR(driverDx(), 160, 1);
}

// Runs without the fixture because SDL has to start twice: once to learn the joystick's GUID, and
// again with a mapping for that GUID in the environment.
TEST(GamepadConfig, SdlGamecontrollerconfigDescribesAPadThatSdlDoesNotKnow)
{
    // A plain joystick of two axes and four buttons, which SDL's database has never heard of.
    const auto attachPlainJoystick = [] {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        // Not declared a game controller, so SDL makes up no mapping for it; the first half of the
        // test checks that.
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 2;
        desc.nbuttons = 4;
        desc.vendor_id = 0x1234;
        desc.product_id = 0x5678;
        desc.name = "Plain Stick";
        return SDL_JoystickAttachVirtualEx(&desc);
    };
    // A GUID's text is 32 hex digits and a closing zero, which is cut off again before the mapping
    // is built from it.
    std::string guid(33, '\0');
    {
        const GamepadSubsystem sdl;
        ASSERT_TRUE(sdl.started) << SDL_GetError();
        const int index = attachPlainJoystick();
        ASSERT_GE(index, 0) << SDL_GetError();
        EXPECT_FALSE(SDL_IsGameController(index));
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid.data(), static_cast<int>(guid.size()));
        guid.resize(guid.find('\0'));
    }

    ::setenv("SDL_GAMECONTROLLERCONFIG", (guid + ",Homemade Pad,a:b2,back:b0,leftx:a0,").c_str(), 1);
    // SDL reads the variable while its controllers start, so it is set before this and can be
    // removed straight after, out of the way of other tests.
    const GamepadSubsystem sdl;
    ::unsetenv("SDL_GAMECONTROLLERCONFIG");
    ASSERT_TRUE(sdl.started) << SDL_GetError();
    Gamepads gamepads({}, nullptr);
    const int index = attachPlainJoystick();
    ASSERT_GE(index, 0) << SDL_GetError();
    // The virtual button is set through an open joystick, so the test holds a handle of its own
    // and closes it at the end.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    sdlmachine::clearKeyboardBuffer();
    SDL_GameControllerUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        gamepads.handle(event, 0);
    // The name comes from the mapping and not from the joystick, which calls itself Plain Stick,
    // so this shows that the mapping was used.
    EXPECT_EQ(gamepads.inUseNote(), "Homemade Pad: hold Back to quit");
    // The mapping's a:b2 makes the joystick's button 2 the south button, hence the Space.
    SDL_JoystickSetVirtualButton(joystick, 2, 1);
    SDL_GameControllerUpdate();
    while (SDL_PollEvent(&event) != 0)
        gamepads.handle(event, 0);
    EXPECT_EQ(keysRead(), (std::vector<std::int16_t>{32}));
    SDL_JoystickClose(joystick);
}

}  // namespace
