// The PC kit that every machine links: the timer's channel-0 latch and the BIOS keyboard.
#include <gtest/gtest.h>

#include "platform/host/bios_keyboard.h"
#include "platform/host/timer_latch.h"
#include "platform/ports.h"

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
    EXPECT_EQ(keyboard.nextKeystroke(), (host::Keystroke{0, 75}));
    EXPECT_EQ(keyboard.readChar(), 0);
    EXPECT_EQ(keyboard.nextKeystroke(), std::nullopt);  // only the scan code's half is next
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

}  // namespace
