// The machine thread.
#include "platform/sdl/machine_thread.h"

#include "platform/sdl/thread_name.h"
#include "platform/sdl/timer_chip.h"

namespace sdlhost {

void MachineThread::start(EntryPoint entry, std::function<void()> onEnded)
{
    thread_ = std::thread([this, entry, onEnded = std::move(onEnded)] {
        sdlmachine::nameThisThread("brickfall-game");
        status_.store(entry());
        // The game removed its timer on the way out; the tick thread may still be winding down.
        sdlmachine::stopTickSource();
        onEnded();
    });
}

void MachineThread::join()
{
    if (thread_.joinable())
        thread_.join();
}

}  // namespace sdlhost
