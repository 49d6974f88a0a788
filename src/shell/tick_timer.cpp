// The pacing timer. Ticks are passed on to whatever owned interrupt 1Ch before at its own rate of
// about 18.2 a second, by counting timer input clocks up to the 65,536 of one standard tick.
#include "shell/tick_timer.h"

#include "platform/idle.h"
#include "platform/ports.h"

namespace {
constexpr std::uint8_t kChannel0RateGenerator = 0x3C;  // channel 0, low then high byte, mode 2
constexpr std::uint32_t kStandardTickClocks = 65536;
constexpr std::uint8_t kEndOfInterrupt = 0x20;
}  // namespace

std::atomic<std::uint32_t> tickCountdown{0};
std::uint16_t timerDivisor = 0;
std::uint32_t clockSum = 0;
InterruptHandler previousTickHandler = nullptr;

void installTickTimer(std::int16_t rate)
{
    tickCountdown.store(0);
    clockSum = 0;
    timerDivisor = static_cast<std::uint16_t>(kTimerInputHz / static_cast<std::uint32_t>(rate));
    // The rate changes before the handler is hooked, and the old vector is kept before it is set.
    portOut(kPortTimerCommand, kChannel0RateGenerator);
    portOut(kPortTimerChannel0, static_cast<std::uint8_t>(timerDivisor & 0xFF));
    portOut(kPortTimerChannel0, static_cast<std::uint8_t>(timerDivisor >> 8));
    previousTickHandler = dosGetInterruptVector(kUserTimerInterrupt);
    dosSetInterruptVector(kUserTimerInterrupt, &tickHandler);
}

void removeTickTimer()
{
    portOut(kPortTimerCommand, kChannel0RateGenerator);
    portOut(kPortTimerChannel0, 0);
    portOut(kPortTimerChannel0, 0);
    dosSetInterruptVector(kUserTimerInterrupt, previousTickHandler);
}

void delayTicks(std::uint32_t n)
{
    tickCountdown.store(n);
    while (tickCountdown.load() != 0)
        machineIdle();
}

void tickHandler()
{
    std::uint32_t count = tickCountdown.load();
    while (count != 0 && !tickCountdown.compare_exchange_weak(count, count - 1)) {
    }
    clockSum += timerDivisor;
    if (clockSum >= kStandardTickClocks) {
        clockSum -= kStandardTickClocks;
        chainToInterruptHandler(previousTickHandler);
    } else {
        portOut(kPortInterruptController, kEndOfInterrupt);
    }
}
