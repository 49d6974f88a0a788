// Benchmark: the tick's lateness at the game's 200 Hz (divisor 5965), and whether it keeps count
// with the clock: on the game's own thread in lockstep (the window's, recorded or not) and on the
// tick thread (the machine outside lockstep), each also with real-time priority turned off,
// beside their bare peers in the same run: a bare clock_nanosleep loop at normal priority and
// under SCHED_FIFO.
// Run it under load (stress-ng --cpu N) to see what priority buys. Not run by ctest.
//   bench_tick_thread [SECONDS]   (20 by default, for each of the four)
// Goals: p99 under 0.25 ms, p99.9 under 1 ms, no tick lost, the count within one tick of the
// elapsed time x 1,193,180 / 5965.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

#include "platform/host/tick_schedule.h"
#include "platform/interrupt_vectors.h"
#include "platform/ports.h"
#include "platform/sdl/lockstep.h"
#include "platform/sdl/machine_wake.h"
#include "platform/sdl/thread_priority.h"
#include "platform/sdl/tick_thread.h"
#include "platform/sdl/timer_chip.h"

using namespace sdlmachine;

namespace {

constexpr std::uint32_t kDivisor = 5965;

struct Run {
    std::vector<std::int64_t> lateness;
    std::int64_t elapsed = 0;
};

double quantileMs(std::vector<std::int64_t> sorted, double q)
{
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0.0
                          : static_cast<double>(sorted[std::min(sorted.size() - 1,
                                                                static_cast<std::size_t>(q * static_cast<double>(sorted.size())))]) /
                                1e6;
}

Run tickThread(double seconds, bool realtime)
{
    wantRealtimeTicks(realtime);
    Run run;
    run.lateness.reserve(static_cast<std::size_t>(seconds * 220) + 100);
    TickThread ticks;
    const std::int64_t start = monotonicNowNs();
    ticks.start(kDivisor, [&](std::int64_t deadline) {
        if (run.lateness.size() < run.lateness.capacity())
            run.lateness.push_back(monotonicNowNs() - deadline);
    });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    ticks.requestStop();
    run.elapsed = monotonicNowNs() - start;
    ticks.join();
    return run;
}

void gamesHandler() {}

// The game's thread in lockstep, as its idle waits: sleep to the next deadline, deliver the tick.
Run lockstepThread(double seconds, bool realtime)
{
    wantRealtimeTicks(realtime);
    Run run;
    run.lateness.reserve(static_cast<std::size_t>(seconds * 220) + 100);
    std::thread game([&] {
        setLockstep(true);
        portOut(kPortTimerCommand, 0x3C);
        portOut(kPortTimerChannel0, kDivisor & 0xFF);
        portOut(kPortTimerChannel0, kDivisor >> 8);
        const std::int64_t start = monotonicNowNs();
        dosSetInterruptVector(kUserTimerInterrupt, &gamesHandler);
        const std::int64_t end = start + static_cast<std::int64_t>(seconds * 1e9);
        for (;;) {
            const TickDelivery delivery = deliverDueTick();
            if (delivery.tick && run.lateness.size() < run.lateness.capacity())
                run.lateness.push_back(monotonicNowNs() - delivery.deadlineNs);
            else if (delivery.deadlineNs > end)
                break;
            else if (!delivery.tick)
                waitForWakeUntil(delivery.deadlineNs);
        }
        run.elapsed = monotonicNowNs() - start;
        dosSetInterruptVector(kUserTimerInterrupt, biosUserTimerHandler());
        setLockstep(false);
    });
    game.join();
    return run;
}

// The least a 200 Hz thread can do: sleep to each absolute deadline and note how late it woke.
Run bareLoop(double seconds, bool fifo)
{
    Run run;
    std::thread loop([&] {
        bool fifoGranted = false;
#ifdef __linux__
        sched_param param{};
        param.sched_priority = sched_get_priority_min(SCHED_FIFO) + 9;
        fifoGranted = fifo && pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
#endif
        if (fifo && !fifoGranted)
            std::fprintf(stderr, "bench_tick_thread: SCHED_FIFO refused; the bare loop runs at normal priority\n");
        const std::int64_t start = monotonicNowNs();
        for (std::uint64_t tick = 1;; ++tick) {
            const std::int64_t deadline = start + host::tickOffsetNs(tick, kDivisor);
            if (deadline - start > static_cast<std::int64_t>(seconds * 1e9))
                break;
#ifdef __linux__
            timespec when{static_cast<time_t>(deadline / 1000000000), static_cast<long>(deadline % 1000000000)};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr) != 0) {
            }
#else
            std::this_thread::sleep_for(std::chrono::nanoseconds(deadline - monotonicNowNs()));
#endif
            run.lateness.push_back(monotonicNowNs() - deadline);
        }
        run.elapsed = monotonicNowNs() - start;
    });
    loop.join();
    return run;
}

void print(const char* name, const Run& run)
{
    std::printf("%-38s median %.4f  p99 %.4f  p99.9 %.4f  max %.4f ms\n", name, quantileMs(run.lateness, 0.5),
                quantileMs(run.lateness, 0.99), quantileMs(run.lateness, 0.999), quantileMs(run.lateness, 1.0));
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    const Run bare = bareLoop(seconds, false);
    const Run bareFifo = bareLoop(seconds, true);
    const Run plain = tickThread(seconds, false);
    const Run ticks = tickThread(seconds, true);
    const Run lockstepPlain = lockstepThread(seconds, false);
    const Run game = lockstepThread(seconds, true);

    std::printf("lateness:\n");
    print("bare clock_nanosleep loop", bare);
    print("bare loop under SCHED_FIFO", bareFifo);
    print("tick thread, realtime_ticks = false", plain);
    print("tick thread", ticks);
    print("game's thread, realtime_ticks = false", lockstepPlain);
    print("game's thread in lockstep", game);
    bool ok = true;
    for (const Run* run : {&ticks, &game}) {
        const double expected =
            static_cast<double>(run->elapsed) / 1e9 * static_cast<double>(host::kTimerInputHz) / kDivisor;
        std::printf("ticks %zu in %.3f s, expected %.2f (difference %.2f ticks)\n", run->lateness.size(),
                    static_cast<double>(run->elapsed) / 1e9, expected,
                    static_cast<double>(run->lateness.size()) - expected);
        ok = ok && std::abs(static_cast<double>(run->lateness.size()) - expected) <= 1.0 &&
             quantileMs(run->lateness, 0.99) < 0.25 && quantileMs(run->lateness, 0.999) < 1.0;
    }
    std::printf("%s\n", ok ? "within the goals" : "OUTSIDE the goals");
    return ok ? 0 : 1;
}
