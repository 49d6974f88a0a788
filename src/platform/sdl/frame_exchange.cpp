// One shared frame under a mutex, with the part of it that changed since the host last took it:
// the machine copies in only what changed, the host copies out only that; neither waits long.
#include "platform/sdl/frame_exchange.h"

#include <mutex>

#include "platform/sdl/video_publish.h"

namespace sdlmachine {

namespace {
std::mutex frameMutex;
// Written by the machine thread only, under the lock; so that thread reads it without the lock.
FrameSnapshot published;
host::ScreenChange untaken;  // since the host's last take
std::function<void()> publishedHook;
}  // namespace

void publishFrameIfChanged()
{
    const host::ScreenChange change = host::takeScreenChange(published);
    if (change.empty())
        return;
    std::function<void()> hook;
    {
        const std::lock_guard lock(frameMutex);
        host::copyChangedParts(change, host::vgaScreen(), published);
        untaken.add(change);
        ++published.generation;
        hook = publishedHook;
    }
    if (hook)
        hook();
}

bool takeNewerFrame(FrameSnapshot& frame, host::ScreenChange& changed)
{
    const std::lock_guard lock(frameMutex);
    if (published.generation == frame.generation)
        return false;
    if (frame.generation == 0)
        untaken.addAll();
    host::copyChangedParts(untaken, published, frame);
    frame.generation = published.generation;
    changed = untaken;
    untaken.clear();
    return true;
}

void setFramePublishedHook(std::function<void()> hook)
{
    const std::lock_guard lock(frameMutex);
    publishedHook = std::move(hook);
}

}  // namespace sdlmachine
