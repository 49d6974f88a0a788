// The keyboard buffer under a mutex; a keystroke wakes the machine.
#include "platform/sdl/keyboard_buffer.h"

#include <mutex>

#include "platform/host/bios_keyboard.h"
#include "platform/sdl/machine_wake.h"

namespace sdlmachine {

namespace {
std::mutex bufferMutex;
host::BiosKeyboard keyboard;
}  // namespace

bool pushKeystroke(Keystroke keystroke)
{
    {
        // The lock covers this block only, so it is released before wakeMachine and the woken
        // thread does not run into a mutex still held here. A full buffer returns early and wakes
        // nobody.
        const std::lock_guard lock(bufferMutex);
        if (!keyboard.push(keystroke))
            return false;
    }
    wakeMachine();
    return true;
}

void clearKeyboardBuffer()
{
    const std::lock_guard lock(bufferMutex);
    keyboard.clear();
}

bool keyboardCharWaiting()
{
    const std::lock_guard lock(bufferMutex);
    return keyboard.charWaiting();
}

std::optional<std::uint8_t> readKeyboardChar(std::optional<Keystroke>* begun)
{
    const std::lock_guard lock(bufferMutex);
    // Asked before readChar takes the character, and under the same lock, so no push or clear can
    // come between the two answers.
    if (begun != nullptr)
        *begun = keyboard.nextKeystroke();
    return keyboard.readChar();
}

}  // namespace sdlmachine
