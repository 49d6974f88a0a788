// The signal watch on POSIX: sigwait on a thread of its own, so a signal never lands in the middle of SDL
// or of the game, and never goes unnoticed by a thread asleep.
#include "platform/sdl/signal_watch.h"

#include <atomic>

#include <pthread.h>
#include <signal.h>

namespace sdlhost {

namespace {
std::atomic<bool> stopping{false};

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);  // the terminal closed: the game ends as the player would end it
    return set;
}
}  // namespace

void blockTerminationSignals()
{
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void unblockTerminationSignals()
{
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void SignalWatch::start(std::function<void()> onSignal)
{
    stopping.store(false);
    thread_ = std::thread([onSignal = std::move(onSignal)] {
        const sigset_t set = terminationSignals();
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0)
                continue;
            if (stopping.load())
                return;
            onSignal();
        }
    });
}

void SignalWatch::stop()
{
    if (!thread_.joinable())
        return;
    stopping.store(true);
    pthread_kill(thread_.native_handle(), SIGTERM);
    thread_.join();
}

}  // namespace sdlhost
