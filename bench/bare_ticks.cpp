// bare-ticks: the least a program does to keep a 200 Hz tick: one thread that sleeps to each
// absolute deadline on the monotonic clock and does nothing else, until it is ended. The peer of
// brickfall's CPU with the ball resting in bench/report.
#include <ctime>

int main()
{
    constexpr long kPeriodNs = 5000000;
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    for (;;) {
        deadline.tv_nsec += kPeriodNs;
        if (deadline.tv_nsec >= 1000000000L) {
            deadline.tv_nsec -= 1000000000L;
            ++deadline.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
    }
}
