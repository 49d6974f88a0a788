// The main loop's pacing: a pass every speedSetting + 1 ticks.
#include <gtest/gtest.h>

#include "platform/headless/headless_machine.h"
#include "shell/main_loop.h"
#include "shell/tick_timer.h"
#include "support/game_on_level.h"

using namespace testing_support;

namespace {

class PacingTest : public GameOnLevel, public ::testing::WithParamInterface<int> {};

// With a ball in flight each pass moves it once, so the ticks at which it moves are the passes.
TEST_P(PacingTest, APassBeginsEverySpeedSettingPlusOneTicks)
{
    startGame({{"data\\BACK1.PCX", mapWith({{0, 1}})}});
    speedSetting = static_cast<std::int16_t>(GetParam());
    flyBall(100, 120, 1, 1);
    installTickTimer(200);
    std::vector<std::uint64_t> moves;
    std::int16_t lastX = ballSprite.x;
    headless::setIdleHook([&] {
        if (ballSprite.x != lastX) {
            moves.push_back(headless::ticksSinceHooked());
            lastX = ballSprite.x;
        }
        if (headless::ticksSinceHooked() == 30)
            headless::requestQuit();
        headless::defaultIdle();
    });
    mainLoop();
    removeTickTimer();

    const auto period = static_cast<std::uint64_t>(GetParam() + 1);
    ASSERT_GE(moves.size(), 3u);
    for (std::size_t i = 0; i < moves.size(); ++i)
        EXPECT_EQ(moves[i], period * (i + 1)) << i;
}

INSTANTIATE_TEST_SUITE_P(Settings, PacingTest, ::testing::Values(0, 3, 5),
                         [](const auto& param) { return "speed_" + std::to_string(param.param); });

TEST(DelayTicks, ZeroReturnsAtOnceAndOneAtTheNextTick)
{
    resetGame();
    installTickTimer(200);
    headless::defaultIdle();  // the first wait after hooking sees tick 0
    delayTicks(0);
    EXPECT_EQ(headless::ticksSinceHooked(), 0u);
    delayTicks(1);
    EXPECT_EQ(headless::ticksSinceHooked(), 1u);
    removeTickTimer();
}

}  // namespace
