// Quitting and freezing the machine, and the kind of game it runs.
#include "platform/sdl/machine_control.h"

#include <atomic>

#include "platform/practice.h"
#include "platform/sdl/keyboard_buffer.h"
#include "platform/sdl/machine_wake.h"
#include "platform/sdl/mouse_state.h"
#include "platform/sdl/timer_chip.h"

namespace sdlmachine {

namespace {
std::atomic<bool> quit{false};
std::atomic<bool> frozen{false};
std::atomic<bool> practice{false};
}  // namespace

void requestQuit()
{
    quit.store(true);
    clearKeyboardBuffer();
    setTicksFrozen(false);
    wakeMachine();
}

bool quitRequested() { return quit.load(); }

void setMachineFrozen(bool freeze)
{
    frozen.store(freeze);
    if (freeze) {
        clearKeyboardBuffer();
        dropHostMouseButtons();
    }
    setTicksFrozen(freeze && !quit.load());
    wakeMachine();
}

bool machineFrozen() { return frozen.load(); }

bool practiceGameShown() { return practice.load(); }

}  // namespace sdlmachine

// A new game draws its first level at once, so the host finds this with the next frame.
void machineShowPracticeGame(bool isPractice) { sdlmachine::practice.store(isPractice); }
