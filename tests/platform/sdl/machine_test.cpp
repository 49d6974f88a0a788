// The SDL machine without a window: its tick source under the game's own timer code, its idle,
// keyboard buffer, mouse driver, freezing and quitting.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "input/keyboard.h"
#include "platform/console.h"
#include "platform/idle.h"
#include "platform/mouse_driver.h"
#include "platform/ports.h"
#include "platform/sdl/frame_exchange.h"
#include "platform/sdl/keyboard_buffer.h"
#include "platform/sdl/lockstep.h"
#include "platform/sdl/machine_control.h"
#include "platform/sdl/mouse_state.h"
#include "platform/sdl/tick_thread.h"
#include "platform/sdl/timer_chip.h"
#include "platform/sdl/video_publish.h"
#include "platform/video.h"
#include "shell/tick_timer.h"

using namespace sdlmachine;

namespace {
std::atomic<int> testTicks{0};
void countTick() { testTicks.fetch_add(1); }
}  // namespace

TEST(SdlMachine, TheGamesTimerGetsItsTicksWithEveryPassOnAndAcknowledgeCounted)
{
    const TimerRecord before = timerRecord();
    installTickTimer(kGameTickRate);
    EXPECT_EQ(timerRecord().divisor, 5965);
    EXPECT_TRUE(timerRecord().hooked);
    delayTicks(25);
    removeTickTimer();
    const TimerRecord after = timerRecord();
    EXPECT_FALSE(after.hooked);
    EXPECT_EQ(after.divisor, 0);
    const std::uint64_t ticks = after.ticksRaised - before.ticksRaised;
    EXPECT_GE(ticks, 25u);
    EXPECT_EQ(after.endOfInterrupts - before.endOfInterrupts + after.passOns - before.passOns, ticks);
    EXPECT_EQ(after.passOns - before.passOns, ticks / 11);  // ticks 11 and 22 under 65,536 clocks a pass-on

    // Once the vector is back, no tick is raised.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(timerRecord().ticksRaised, after.ticksRaised);
    stopTickSource();
}

TEST(SdlMachine, AFrozenMachineGetsNoTicks)
{
    testTicks = 0;
    portOut(kPortTimerCommand, 0x3C);
    portOut(kPortTimerChannel0, 0x4D);
    portOut(kPortTimerChannel0, 0x17);
    const InterruptHandler previous = dosGetInterruptVector(kUserTimerInterrupt);
    EXPECT_EQ(previous, biosUserTimerHandler());
    setMachineFrozen(true);
    dosSetInterruptVector(kUserTimerInterrupt, &countTick);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(testTicks.load(), 0);
    setMachineFrozen(false);
    while (testTicks.load() < 3)
        machineIdle();
    dosSetInterruptVector(kUserTimerInterrupt, previous);
    stopTickSource();
}

TEST(SdlMachine, IdleWakesForAKeyFromAnotherThreadAndExtendedKeysFold)
{
    clearKeyboardBuffer();
    std::thread host([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pushKeystroke({0, 75});
    });
    while (!consoleKeyWaiting())
        machineIdle();
    host.join();
    EXPECT_EQ(readKey(), 75);
    EXPECT_EQ(readKey(), 0);
}

TEST(SdlMachine, TheKeyboardBufferHoldsFifteenKeystrokes)
{
    clearKeyboardBuffer();
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(pushKeystroke({static_cast<std::uint8_t>('a' + i), 0}));
    EXPECT_FALSE(pushKeystroke({'z', 0}));
    EXPECT_EQ(consoleReadChar(), 'a');
    EXPECT_TRUE(pushKeystroke({'z', 0}));
    clearKeyboardBuffer();
    EXPECT_FALSE(consoleKeyWaiting());
}

TEST(SdlMachine, TheMouseDriverCountsInDriverUnitsWithinItsRange)
{
    mouseDriverSetPosition(300, 0);
    moveHostMouse(25, 3);
    EXPECT_EQ(mouseDriverRead().x, 325);
    EXPECT_EQ(mouseDriverRead().y, 3);
    moveHostMouse(1000, 1000);
    EXPECT_EQ(mouseDriverRead().x, 639);
    EXPECT_EQ(mouseDriverRead().y, 199);
    mouseDriverSetPosition(static_cast<std::uint16_t>(-4), 50);
    EXPECT_EQ(mouseDriverRead().x, 0);
    setHostMouseButtons(3);
    EXPECT_EQ(mouseDriverRead().buttons, 3);
    setMachineFrozen(true);  // going to the background lets go of the buttons
    EXPECT_EQ(mouseDriverRead().buttons, 0);
    setMachineFrozen(false);
}

TEST(SdlMachine, AClickBetweenTwoReadingsIsSeenDownByTheNextOne)
{
    setHostMouseButtons(0);
    mouseDriverRead();
    setHostMouseButtons(1);  // a tap shorter than the game's polls
    setHostMouseButtons(0);
    EXPECT_EQ(mouseDriverRead().buttons, 1);
    EXPECT_EQ(mouseDriverRead().buttons, 0);

    // Otherwise the readings are exact: a held button is down until it is released.
    setHostMouseButtons(2);
    EXPECT_EQ(mouseDriverRead().buttons, 2);
    EXPECT_EQ(mouseDriverRead().buttons, 2);
    setHostMouseButtons(0);
    EXPECT_EQ(mouseDriverRead().buttons, 0);

    // Going to the background lets go of a click not yet read too.
    setHostMouseButtons(1);
    setHostMouseButtons(0);
    setMachineFrozen(true);
    EXPECT_EQ(mouseDriverRead().buttons, 0);
    setMachineFrozen(false);
}

TEST(SdlMachine, InLockstepEachIdleIsOneTickAndTheReadingsHoldFromOneTickToTheNext)
{
    setLockstep(true);
    installTickTimer(kGameTickRate);
    machineIdle();
    const std::uint64_t before = timerRecord().ticksRaised;
    mouseDriverSetPosition(300, 100);
    setHostMouseButtons(1);  // a tap between two ticks
    setHostMouseButtons(0);
    moveHostMouse(20, 0);
    EXPECT_EQ(mouseDriverRead().buttons, 0);  // nothing of it before the next tick
    EXPECT_EQ(mouseDriverRead().x, 300);      // but where the game put the pointer, at once
    machineIdle();
    EXPECT_EQ(mouseDriverRead().buttons, 1);
    EXPECT_EQ(mouseDriverRead().buttons, 1);  // every reading of the tick agrees
    EXPECT_EQ(mouseDriverRead().x, 320);
    machineIdle();
    EXPECT_EQ(mouseDriverRead().buttons, 0);
    EXPECT_EQ(timerRecord().ticksRaised - before, 2u);
    removeTickTimer();
    setLockstep(false);
    stopTickSource();
}

TEST(SdlMachine, InLockstepOnlyTheGamesOwnIdleRunsTheTicksAndAThawStartsThemAfresh)
{
    testTicks = 0;
    setLockstep(true);
    portOut(kPortTimerCommand, 0x3C);
    portOut(kPortTimerChannel0, 0x4D);  // 5965: 200 a second
    portOut(kPortTimerChannel0, 0x17);
    const InterruptHandler previous = dosGetInterruptVector(kUserTimerInterrupt);
    dosSetInterruptVector(kUserTimerInterrupt, &countTick);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(testTicks.load(), 0);  // due, but no other thread ran them
    for (int idle = 1; idle <= 4; ++idle) {
        machineIdle();
        EXPECT_EQ(testTicks.load(), idle);  // the ticks missed come one an idle
    }

    // Frozen, none is due; thawed, the first comes a whole period after the thaw, not at once.
    setMachineFrozen(true);
    EXPECT_EQ(deliverDueTick().deadlineNs, kNoDeadline);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::int64_t thawed = monotonicNowNs();
    setMachineFrozen(false);
    EXPECT_GE(deliverDueTick().deadlineNs, thawed + 5000000);
    dosSetInterruptVector(kUserTimerInterrupt, previous);
    setLockstep(false);
}

TEST(SdlMachine, AFrameIsPublishedOnlyWhenTheScreenOrTheRegistersChangedAndHandsOverOnlyWhatChanged)
{
    int published = 0;
    setFramePublishedHook([&] { ++published; });
    videoEnterMode13h();
    publishFrameIfChanged();
    FrameSnapshot frame;
    host::ScreenChange changed;
    ASSERT_TRUE(takeNewerFrame(frame, changed));
    EXPECT_TRUE(changed.all());
    publishFrameIfChanged();
    EXPECT_FALSE(takeNewerFrame(frame, changed));

    // Two frames before a take: the taker gets both changes, and only those.
    videoFramebuffer()[123] = 9;
    publishFrameIfChanged();
    videoFramebuffer()[130 * kScreenWidth + 7] = 4;
    publishFrameIfChanged();
    ASSERT_TRUE(takeNewerFrame(frame, changed));
    EXPECT_FALSE(changed.all());
    EXPECT_EQ(changed.parts(), (std::vector<host::PixelRect>{{123, 0, 1, 1}, {7, 130, 1, 1}}));
    EXPECT_EQ(frame.pixels[123], 9);
    EXPECT_EQ(frame.pixels[130 * kScreenWidth + 7], 4);

    const std::uint8_t white[3] = {63, 63, 63};
    videoSetColourRegisters(9, 1, white);
    publishFrameIfChanged();
    ASSERT_TRUE(takeNewerFrame(frame, changed));
    EXPECT_TRUE(changed.all());
    EXPECT_EQ(frame.dac[27], 63);
    EXPECT_TRUE(frame.mode13h);
    EXPECT_EQ(published, 4);

    // A taker that has no frame yet gets all of it.
    videoFramebuffer()[5] = 1;
    publishFrameIfChanged();
    FrameSnapshot fresh;
    ASSERT_TRUE(takeNewerFrame(fresh, changed));
    EXPECT_TRUE(changed.all());
    EXPECT_EQ(fresh.pixels[130 * kScreenWidth + 7], 4);
    EXPECT_EQ(fresh.dac[27], 63);
    setFramePublishedHook(nullptr);
}

TEST(SdlMachineDeathTest, AfterAQuitEveryReadIsEscapeAndNoButtonIsHeld)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setHostMouseButtons(1);
            pushKeystroke({'a', 0});
            requestQuit();
            const bool ok = consoleKeyWaiting() && consoleReadChar() == 27 && readKey() == 27 &&
                            mouseDriverRead().buttons == 0;
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
