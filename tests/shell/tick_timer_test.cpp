// The pacing timer: channel 0 reprogrammed, interrupt 1Ch hooked, the countdown, the pass-on to
// the previous handler at the standard rate, and everything put back at removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <type_traits>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/interrupt_vectors.h"
#include "shell/tick_timer.h"
#include "support/game_fixture.h"

using namespace testing_support;
using headless::PortWrite;

namespace {

static_assert(std::is_same_v<decltype(tickCountdown), std::atomic<std::uint32_t>>);

// A previous owner of interrupt 1Ch that counts its calls and what it saw of the handler's sum.
int previousCalls = 0;
std::uint32_t clockSumSeenByPrevious = 0;
void previousOwner()
{
    ++previousCalls;
    clockSumSeenByPrevious = clockSum;
}

class TickTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGame();
        previousCalls = 0;
    }
    void TearDown() override
    {
        if (headless::userTimerHooked())
            removeTickTimer();
        resetGame();
    }

    // One tick of channel 0; true when it was passed on to the previous handler.
    static bool tick()
    {
        const std::uint64_t passOns = headless::passOns();
        const int calls = previousCalls;
        const std::uint64_t acknowledged = headless::endOfInterrupts();
        headless::raiseTick();
        const bool passedOn = headless::passOns() != passOns || previousCalls != calls;
        const bool ended = headless::endOfInterrupts() != acknowledged;
        EXPECT_NE(passedOn, ended) << "a tick is either passed on or acknowledged, never both or neither";
        EXPECT_LT(clockSum, 65536u);
        return passedOn;
    }
};

struct RateCase {
    int rate;
    std::uint16_t divisor;
};

class TickTimerRateTest : public TickTimerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(TickTimerRateTest, InstallProgramsChannelZeroThenHooksTheVector)
{
    const RateCase& c = GetParam();
    tickCountdown.store(9);
    clockSum = 1234;
    installTickTimer(static_cast<std::int16_t>(c.rate));

    EXPECT_EQ(timerDivisor, c.divisor);
    EXPECT_EQ(headless::channel0Divisor(), c.divisor);
    EXPECT_EQ(headless::portWrites(),
              (std::vector<PortWrite>{{0x43, 0x3C},
                                      {0x40, static_cast<std::uint8_t>(c.divisor & 0xFF)},
                                      {0x40, static_cast<std::uint8_t>(c.divisor >> 8)}}));
    EXPECT_EQ(tickCountdown.load(), 0u);
    EXPECT_EQ(clockSum, 0u);
    // The vector was read before it was set: the previous handler is the BIOS's, not ours.
    EXPECT_EQ(previousTickHandler, headless::biosUserTimerHandler());
    ASSERT_EQ(headless::vectorChanges().size(), 1u);
    EXPECT_EQ(headless::vectorChanges()[0].number, 0x1C);
    EXPECT_EQ(headless::vectorChanges()[0].handler, &tickHandler);
}

INSTANTIATE_TEST_SUITE_P(Rates, TickTimerRateTest,
                         ::testing::Values(RateCase{200, 5965},   // 4Dh, 17h: 5965.9 with its fraction dropped
                                           RateCase{300, 3977}, RateCase{19, 62798}, RateCase{32767, 36}),
                         [](const auto& param) { return std::to_string(param.param.rate) + "_hz"; });

TEST_F(TickTimerTest, AtTwoHundredThePreviousHandlerRunsEveryElevenTicksUntil825ThenAt835)
{
    installTickTimer(200);
    // The pass-on ticks as the running sum gives them, worked out here in 64 bits: tick t passes
    // on when t x 5965 crosses a multiple of 65,536.
    std::vector<int> expected;
    for (int t = 1; t <= 5000; ++t)
        if (std::uint64_t{5965} * t / 65536 != std::uint64_t{5965} * (t - 1) / 65536)
            expected.push_back(t);
    // The first 75 fall 11 apart; the 76th comes 10 ticks later.
    for (int k = 1; k <= 75; ++k)
        ASSERT_EQ(expected[static_cast<std::size_t>(k - 1)], 11 * k);
    ASSERT_EQ(expected[75], 835);

    std::vector<int> passedOn;
    for (int t = 1; t <= 5000; ++t)
        if (tick())
            passedOn.push_back(t);
    EXPECT_EQ(passedOn, expected);
    EXPECT_EQ(headless::endOfInterrupts() + headless::passOns(), 5000u);
    // 18.2065 a second: 1,193,180 / 65,536.
    const double seconds = 5000.0 * 5965 / 1193180;
    EXPECT_NEAR(static_cast<double>(passedOn.size()) / seconds, 18.2065, 0.005);
}

TEST_F(TickTimerTest, AtNineteenMostTicksPassOnButNeverTwice)
{
    dosSetInterruptVector(kUserTimerInterrupt, &previousOwner);
    installTickTimer(19);
    const int ticks = 19 * 3600;  // an hour
    for (int t = 1; t <= ticks; ++t) {
        const int before = previousCalls;
        tick();
        ASSERT_LE(previousCalls - before, 1) << t;
    }
    const double seconds = static_cast<double>(ticks) * 62798 / 1193180;
    EXPECT_NEAR(previousCalls / seconds, 18.2065, 0.0005);
    EXPECT_GT(previousCalls, ticks * 9 / 10);
    EXPECT_EQ(headless::passOns(), 0u);  // they all went to the handler found at installation
}

TEST_F(TickTimerTest, PassOnRunsThePreviousHandlerInsideTheTick)
{
    dosSetInterruptVector(kUserTimerInterrupt, &previousOwner);
    installTickTimer(200);
    EXPECT_EQ(previousTickHandler, &previousOwner);
    for (int t = 1; t <= 10; ++t)
        tick();
    EXPECT_EQ(previousCalls, 0);
    tick();
    EXPECT_EQ(previousCalls, 1);
    EXPECT_EQ(clockSumSeenByPrevious, 79u);  // the sum had already come down by 65,536
    EXPECT_EQ(headless::endOfInterrupts(), 10u);
}

TEST_F(TickTimerTest, CountdownFallsByOneATickAndStopsAtZero)
{
    installTickTimer(200);
    tickCountdown.store(3);
    tick();
    EXPECT_EQ(tickCountdown.load(), 2u);
    tick();
    tick();
    EXPECT_EQ(tickCountdown.load(), 0u);
    tick();
    EXPECT_EQ(tickCountdown.load(), 0u);
}

TEST_F(TickTimerTest, RemovalRestoresTheStandardRateAndExactlyTheVectorFound)
{
    dosSetInterruptVector(kUserTimerInterrupt, &previousOwner);
    installTickTimer(200);
    for (int t = 0; t < 7; ++t)
        tick();
    tickCountdown.store(4);
    const std::uint32_t sum = clockSum;
    const std::size_t writes = headless::portWrites().size();

    removeTickTimer();

    const std::vector<PortWrite> removal(headless::portWrites().begin() + static_cast<std::ptrdiff_t>(writes),
                                         headless::portWrites().end());
    EXPECT_EQ(removal, (std::vector<PortWrite>{{0x43, 0x3C}, {0x40, 0}, {0x40, 0}}));
    EXPECT_EQ(headless::channel0Divisor(), 0);  // 65,536: the standard rate
    EXPECT_EQ(headless::vectorChanges().back().handler, &previousOwner);
    EXPECT_EQ(dosGetInterruptVector(kUserTimerInterrupt), &previousOwner);
    EXPECT_EQ(tickCountdown.load(), 4u);
    EXPECT_EQ(clockSum, sum);
    // From now on ticks go to the previous owner alone.
    headless::raiseTick();
    EXPECT_EQ(previousCalls, 1);
    EXPECT_EQ(tickCountdown.load(), 4u);
}

TEST_F(TickTimerTest, DelayOfZeroReturnsAtOnce)
{
    installTickTimer(200);
    const std::uint64_t idles = headless::idleCalls();
    delayTicks(0);
    EXPECT_EQ(headless::idleCalls(), idles);
    EXPECT_EQ(headless::ticksSinceHooked(), 0u);
}

TEST_F(TickTimerTest, DelayOfOneReturnsAtTheNextTick)
{
    installTickTimer(200);
    std::vector<std::uint32_t> countdownAtEachIdle;
    headless::setIdleHook([&] {
        countdownAtEachIdle.push_back(tickCountdown.load());
        headless::defaultIdle();
    });
    delayTicks(1);
    EXPECT_EQ(headless::ticksSinceHooked(), 1u);
    EXPECT_EQ(tickCountdown.load(), 0u);
    // It polled, giving the machine its turn each time, until the tick came.
    ASSERT_FALSE(countdownAtEachIdle.empty());
    EXPECT_TRUE(std::all_of(countdownAtEachIdle.begin(), countdownAtEachIdle.end(), [](auto c) { return c == 1; }));
    headless::setIdleHook(nullptr);
}

TEST_F(TickTimerTest, DelayCountsOnlyTheTicksAfterItBegins)
{
    installTickTimer(200);
    for (int t = 0; t < 5; ++t)
        tick();
    delayTicks(6);
    EXPECT_EQ(headless::ticksSinceHooked(), 5u + 6u);
}

}  // namespace
