// SIGINT and SIGTERM as a request to quit: blocked in every thread, taken by one that waits.
#pragma once

#include <functional>
#include <thread>

namespace sdlhost {

// Blocks SIGINT and SIGTERM in the calling thread and in every thread it starts afterwards.
// Called first thing on the main thread, so that no thread of the process is interrupted.
void blockTerminationSignals();

class SignalWatch {
public:
    ~SignalWatch() { stop(); }
    // onSignal runs on the watching thread at each SIGINT or SIGTERM.
    void start(std::function<void()> onSignal);
    void stop();

private:
    std::thread thread_;
};

}  // namespace sdlhost
