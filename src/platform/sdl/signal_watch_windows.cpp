// The signal watch on Windows: the console's Ctrl+C, Ctrl+Break and close events (Windows has no
// SIGPIPE or SIGHUP), taken by the console's own handler thread.
#include "platform/sdl/signal_watch.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace sdlhost {

namespace {
std::mutex mutex;
std::condition_variable stopped;
std::function<void()> handler;  // empty while no watch runs

// Windows ends the process soon after a close, logoff or shutdown event returns: the handler
// waits for the game to have ended the clean way first (Windows allows it five seconds).
constexpr auto kCloseWait = std::chrono::milliseconds(4500);

BOOL WINAPI onConsoleEvent(DWORD event)
{
    std::unique_lock lock(mutex);
    if (!handler)
        return FALSE;
    handler();
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        stopped.wait_for(lock, kCloseWait, [] { return !handler; });
    return TRUE;
}
}  // namespace

void blockTerminationSignals() {}
void unblockTerminationSignals() {}

void SignalWatch::start(std::function<void()> onSignal)
{
    const std::lock_guard lock(mutex);
    handler = std::move(onSignal);
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void SignalWatch::stop()
{
    const std::lock_guard lock(mutex);
    if (!handler)
        return;
    handler = nullptr;
    stopped.notify_all();
}

}  // namespace sdlhost
