// The window's replay, given the SDL machine's mouse driver, keyboard buffer and tick thread.
#include "platform/sdl/window_replay.h"

#include "platform/sdl/keyboard_buffer.h"
#include "platform/sdl/mouse_state.h"
#include "platform/sdl/timer_chip.h"

namespace sdlhost {

WindowReplay::WindowReplay(Script script, std::string name, StateText stateText, Stopped onStopped)
    : host::Replay(std::move(script), std::move(name),
                   {&sdlmachine::placeHostMouse, &sdlmachine::setHostMouseButtons,
                    [](host::Keystroke keystroke) { sdlmachine::pushKeystroke(keystroke); },
                    [] { sdlmachine::setTicksFrozen(true); }},
                   std::move(stateText), std::move(onStopped))
{
}

}  // namespace sdlhost
