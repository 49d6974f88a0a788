// The headless interval timer, interrupt controller and vector table, with a record of each.
#include "platform/interrupt_vectors.h"
#include "platform/ports.h"

#include "platform/headless/machine_state.h"
#include "platform/host/tick_schedule.h"

using headless::machine;

namespace {

// Out of line, so that the end of interrupt at every tick of a run that keeps no record sets up
// no frame.
[[gnu::noinline]] void keepPortWrite(std::uint16_t port, std::uint8_t value)
{
    machine().portWrites.push_back({port, value});
}

}  // namespace

void portOut(std::uint16_t port, std::uint8_t value)
{
    auto& m = machine();
    if (m.keepPortWrites)
        keepPortWrite(port, value);
    // The end of interrupt at every tick is the one write that does not concern the timer.
    if (port == kPortInterruptController) {
        if (value == 0x20)
            ++m.endOfInterrupts;
        return;
    }
    m.timerLatch.write(port, value);
}

InterruptHandler dosGetInterruptVector(std::uint8_t number)
{
    return number == kUserTimerInterrupt ? machine().userTimerVector : nullptr;
}

void dosSetInterruptVector(std::uint8_t number, InterruptHandler handler)
{
    auto& m = machine();
    m.vectorChanges.push_back({number, handler});
    if (number == kUserTimerInterrupt) {
        m.userTimerVector = handler;
        m.ticksSinceHooked = 0;
        m.firstIdleSinceHooked = true;
    }
}

void chainToInterruptHandler(InterruptHandler handler)
{
    if (handler != nullptr)
        handler();
}

namespace headless {

void biosUserTimer() { ++machine().passOns; }

const std::vector<PortWrite>& portWrites() { return machine().portWrites; }
void setKeepPortWrites(bool keep) { machine().keepPortWrites = keep; }
const std::vector<VectorChange>& vectorChanges() { return machine().vectorChanges; }
bool userTimerHooked() { return machine().userTimerVector != &biosUserTimer; }
InterruptHandler biosUserTimerHandler() { return &biosUserTimer; }
std::uint64_t endOfInterrupts() { return machine().endOfInterrupts; }
std::uint64_t passOns() { return machine().passOns; }
std::uint16_t channel0Divisor() { return machine().timerLatch.divisor(); }
std::uint64_t ticksSinceHooked() { return machine().ticksSinceHooked; }

void raiseTick()
{
    auto& m = machine();
    m.inputClocks += host::channel0PeriodClocks(m.timerLatch.divisor());
    ++m.ticksSinceHooked;
    if (m.userTimerVector != nullptr)
        m.userTimerVector();
}

}  // namespace headless
