// The two rules by which the headless machine reads a script's input where a real host's PC
// would not: no key is lost past the keyboard buffer's slots, and no short click is kept.
#include <gtest/gtest.h>

#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/headless/headless_machine.h"
#include "support/game_fixture.h"

namespace {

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
