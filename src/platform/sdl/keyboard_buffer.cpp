// The keyboard buffer as a small ring under a mutex; a keystroke wakes the machine.
#include "platform/sdl/keyboard_buffer.h"

#include <array>
#include <mutex>

#include "platform/sdl/machine_wake.h"

namespace sdlmachine {

namespace {
std::mutex bufferMutex;
std::array<Keystroke, kKeyboardBufferSlots> slots;
std::size_t head = 0;
std::size_t count = 0;
}  // namespace

bool pushKeystroke(Keystroke keystroke)
{
    {
        const std::lock_guard lock(bufferMutex);
        if (count == kKeyboardBufferSlots)
            return false;
        slots[(head + count) % kKeyboardBufferSlots] = keystroke;
        ++count;
    }
    wakeMachine();
    return true;
}

std::optional<Keystroke> popKeystroke()
{
    const std::lock_guard lock(bufferMutex);
    if (count == 0)
        return std::nullopt;
    const Keystroke keystroke = slots[head];
    head = (head + 1) % kKeyboardBufferSlots;
    --count;
    return keystroke;
}

bool keystrokeWaiting()
{
    const std::lock_guard lock(bufferMutex);
    return count != 0;
}

void clearKeyboardBuffer()
{
    const std::lock_guard lock(bufferMutex);
    head = 0;
    count = 0;
}

}  // namespace sdlmachine
