// Benchmark: the tick thread's lateness at the game's 200 Hz (divisor 5965), and whether it keeps
// count with the clock. Not run by ctest.
//   bench_tick_thread [SECONDS]   (20 by default)
// Goals: p99 under 0.25 ms, p99.9 under 1 ms, no tick lost, the count within one tick of the
// elapsed time x 1,193,180 / 5965.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/host/tick_schedule.h"
#include "platform/sdl/tick_thread.h"

using namespace sdlmachine;

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    constexpr std::uint32_t kDivisor = 5965;
    std::vector<std::int64_t> lateness;
    lateness.reserve(static_cast<std::size_t>(seconds * 220) + 100);

    TickThread ticks;
    const std::int64_t start = monotonicNowNs();
    ticks.start(kDivisor, [&](std::int64_t deadline) {
        if (lateness.size() < lateness.capacity())
            lateness.push_back(monotonicNowNs() - deadline);
    });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    ticks.requestStop();
    const std::int64_t elapsed = monotonicNowNs() - start;
    ticks.join();

    const double expected = static_cast<double>(elapsed) / 1e9 * static_cast<double>(host::kTimerInputHz) / kDivisor;
    std::vector<std::int64_t> sorted = lateness;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) {
        return sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())))] / 1e6;
    };
    std::printf("ticks %zu in %.3f s, expected %.2f (difference %.2f ticks)\n", lateness.size(), elapsed / 1e9,
                expected, static_cast<double>(lateness.size()) - expected);
    std::printf("lateness ms: median %.4f  p99 %.4f  p99.9 %.4f  max %.4f\n", at(0.5), at(0.99), at(0.999),
                sorted.empty() ? 0.0 : sorted.back() / 1e6);
    const bool ok = std::abs(static_cast<double>(lateness.size()) - expected) <= 1.0 && at(0.99) < 0.25 && at(0.999) < 1.0;
    std::printf("%s\n", ok ? "within the goals" : "OUTSIDE the goals");
    return ok ? 0 : 1;
}
