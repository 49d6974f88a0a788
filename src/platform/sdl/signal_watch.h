// SIGINT, SIGTERM and SIGHUP as a request to quit: blocked in every thread, taken by one that
// waits. (SIGPIPE and SIGXFSZ are ignored by the command-line parser, as in every program.) On
// Windows the console's Ctrl+C, Ctrl+Break and close events (signal_watch_windows.cpp).
#pragma once

#include <functional>
#include <thread>

namespace sdlhost {

// Blocks SIGINT, SIGTERM and SIGHUP in the calling thread and in every thread it starts
// afterwards. Called first thing on the main thread, so that no thread of the process is
// interrupted. (Nothing to block on Windows.)
void blockTerminationSignals();
// Lets them through to the calling thread again, with their usual effect: the process ends. Once
// the watch is stopped, for a wait that nothing else would end.
void unblockTerminationSignals();

class SignalWatch {
public:
    ~SignalWatch() { stop(); }
    // onSignal runs on the watching thread at each SIGINT, SIGTERM or SIGHUP.
    void start(std::function<void()> onSignal);
    void stop();

private:
    std::thread thread_;
};

}  // namespace sdlhost
