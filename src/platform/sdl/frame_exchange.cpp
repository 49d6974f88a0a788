// One shared frame under a mutex: the machine writes it, the host copies it out; neither waits long.
#include "platform/sdl/frame_exchange.h"

#include <mutex>

namespace sdlmachine {

namespace {
std::mutex frameMutex;
FrameSnapshot published;
std::function<void()> publishedHook;
}  // namespace

void publishFrame(const host::Screen& screen)
{
    std::function<void()> hook;
    {
        const std::lock_guard lock(frameMutex);
        static_cast<host::Screen&>(published) = screen;
        ++published.generation;
        hook = publishedHook;
    }
    if (hook)
        hook();
}

bool takeNewerFrame(FrameSnapshot& frame)
{
    const std::lock_guard lock(frameMutex);
    if (published.generation == frame.generation)
        return false;
    frame = published;
    return true;
}

void setFramePublishedHook(std::function<void()> hook)
{
    const std::lock_guard lock(frameMutex);
    publishedHook = std::move(hook);
}

}  // namespace sdlmachine
