// The machine thread: runs the game's entry point from start to end.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace sdlhost {

class MachineThread {
public:
    using EntryPoint = int (*)();

    ~MachineThread() { join(); }

    // onEnded is called on the machine thread once the entry point has returned.
    void start(EntryPoint entry, std::function<void()> onEnded);
    void join();
    int exitStatus() const { return status_.load(); }

private:
    std::thread thread_;
    std::atomic<int> status_{0};
};

}  // namespace sdlhost
