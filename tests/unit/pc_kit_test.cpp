// The PC kit that every machine links: the timer's channel-0 latch, the BIOS keyboard, and the
// two rules by which the headless machine reads a script's input differently from a real host's.
#include <gtest/gtest.h>

#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/headless/headless_machine.h"
#include "platform/host/bios_keyboard.h"
#include "platform/host/timer_latch.h"
#include "platform/ports.h"
#include "support/game_fixture.h"

namespace {

TEST(TimerLatch, LoadsTheDivisorOnlyWhenItsHighByteArrives)
{
    host::TimerLatch latch;
    EXPECT_FALSE(latch.write(kPortTimerCommand, 0x36));
    EXPECT_FALSE(latch.write(kPortTimerChannel0, 0x4D));
    EXPECT_EQ(latch.divisor(), 0);
    EXPECT_TRUE(latch.write(kPortTimerChannel0, 0x17));
    EXPECT_EQ(latch.divisor(), 0x174D);
}

TEST(TimerLatch, TakesDivisorBytesOnlyAfterACommand)
{
    host::TimerLatch latch;
    EXPECT_FALSE(latch.write(kPortTimerChannel0, 0x12));
    EXPECT_FALSE(latch.write(kPortInterruptController, 0x20));
    latch.write(kPortTimerCommand, 0x36);
    latch.write(kPortTimerChannel0, 0x9D);
    latch.write(kPortTimerChannel0, 0x2E);
    EXPECT_FALSE(latch.write(kPortTimerChannel0, 0x01));  // a third byte, without a new command
    EXPECT_EQ(latch.divisor(), 0x2E9D);
}

TEST(BiosKeyboard, AnExtendedKeyIsReadAsZeroThenItsScanCode)
{
    host::BiosKeyboard keyboard;
    keyboard.push({0, 75});
    keyboard.push({'K', 0});
    EXPECT_EQ(keyboard.charsWaiting(), 3u);
    EXPECT_EQ(keyboard.readChar(), 0);
    keyboard.clear();  // DOS still holds the half it owes
    EXPECT_TRUE(keyboard.charWaiting());
    EXPECT_EQ(keyboard.readChar(), 75);
    EXPECT_EQ(keyboard.readChar(), std::nullopt);
}

TEST(BiosKeyboard, AKeystrokeIntoAFullBufferIsLost)
{
    host::BiosKeyboard keyboard;
    for (std::size_t i = 0; i < host::kKeyboardBufferSlots; ++i)
        EXPECT_TRUE(keyboard.push({static_cast<std::uint8_t>('a' + i), 0}));
    EXPECT_FALSE(keyboard.push({'z', 0}));
    EXPECT_EQ(keyboard.readChar(), 'a');
    EXPECT_TRUE(keyboard.push({'z', 0}));
}

class ScriptedInputTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::resetGame(); }
    void TearDown() override { testing_support::resetGame(); }
};

TEST_F(ScriptedInputTest, EveryKeyTypedAtOneTickReachesTheGame)
{
    constexpr int kKeys = 40;  // far past the BIOS buffer's slots
    for (int i = 0; i < kKeys; ++i)
        headless::pushKey(static_cast<std::uint8_t>('a' + i % 26));
    for (int i = 0; i < kKeys; ++i)
        EXPECT_EQ(readKey(), 'a' + i % 26);
    EXPECT_EQ(readKey(), 0);
}

TEST_F(ScriptedInputTest, APressReleasedBeforeTheNextReadingIsNotSeen)
{
    headless::setMouseButtons(1);
    headless::setMouseButtons(0);
    EXPECT_EQ(mouseButtons(), 0);
    headless::setMouseButtons(1);
    EXPECT_EQ(mouseButtons(), 1);
}

}  // namespace
