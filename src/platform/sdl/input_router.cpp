// The input router.
#include "platform/sdl/input_router.h"

#include "platform/sdl/key_press.h"
#include "platform/sdl/keyboard_buffer.h"
#include "platform/sdl/mouse_state.h"
#include "platform/sdl/tick_thread.h"

namespace sdlhost {

using host::DriverStep;
using host::KeyTranslation;
using host::gameCharactersOf;
using host::translateKeyDown;

namespace {
// Sorts SDL events into keystrokes, mouse movement and button states for the machine, and hands
// gamepad events to gamepads_. A key press yields either a keystroke at once or a character from
// the text event that follows, with dropNextText_ linking the two. Mouse input reaches the machine
// only while captured_ is set, and losing the capture also clears the held input. Host keys and
// capture changes go back to the window through the HostActions callbacks.
std::uint16_t buttonBit(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 4;
    default:
        return 0;
    }
}
}  // namespace

// The parameter has been moved from by the time gamepads_ is built, so the callback is read from
// actions_, which is declared earlier and therefore initialised first.
InputRouter::InputRouter(SDL_Window* window, double sensitivity, StickTuning stick, HostActions actions)
    : window_(window), actions_(std::move(actions)), mickeys_(sensitivity), gamepads_(stick, actions_.gamepadChanged)
{
}

void InputRouter::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        keyDown(event.key);
        break;
    case SDL_TEXTINPUT:
        text(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (captured_) {
            const DriverStep step = mickeys_.add(event.motion.xrel, event.motion.yrel);
            sdlmachine::moveHostMouse(step.dx, step.dy);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        button(event.button, true);
        break;
    case SDL_MOUSEBUTTONUP:
        button(event.button, false);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        gamepads_.handle(event, sdlmachine::monotonicNowNs());
        break;
    default:
        break;
    }
}

void InputRouter::keyDown(const SDL_KeyboardEvent& key)
{
    // A held key repeats as the host's keyboard repeats it, its typematic.
    const KeyTranslation translation = translateKeyDown(keyPressOf(key.keysym));
    // SDL may send a text event for this key too, which would type it twice. Each key press sets
    // the flag afresh, so a stale one cannot swallow a later key's character.
    dropNextText_ = translation.kind != KeyTranslation::Kind::TextFollows;
    if (hostKeysOnly_ && translation.kind != KeyTranslation::Kind::Host)
        return;
    switch (translation.kind) {
    case KeyTranslation::Kind::Keystroke:
        sdlmachine::pushKeystroke(translation.keystroke);
        break;
    case KeyTranslation::Kind::Host:
        // Repeats are ignored, so holding a host key acts once.
        if (key.repeat != 0)
            break;
        if (translation.host == HostKey::ReleaseMouse)
            release();
        else if (actions_.hostKey)
            actions_.hostKey(translation.host);
        break;
    case KeyTranslation::Kind::TextFollows:
        break;
    }
}

void InputRouter::text(const char* utf8)
{
    if (dropNextText_ || hostKeysOnly_) {
        dropNextText_ = false;
        return;
    }
    for (const std::uint8_t c : gameCharactersOf(utf8))
        sdlmachine::pushKeystroke({c, 0});
}

void InputRouter::button(const SDL_MouseButtonEvent& event, bool down)
{
    const std::uint16_t bit = buttonBit(event.button);
    if (bit == 0)
        return;
    if (down && !captured_) {
        // The click that captures the mouse is the host's, and so is its release.
        swallowedButtons_ |= bit;
        capture();
        return;
    }
    // A left click that captures sets swallowedButtons_ to 1; its release clears that bit and
    // stops here, leaving buttons_ at 0.
    if (!down && (swallowedButtons_ & bit) != 0) {
        swallowedButtons_ = static_cast<std::uint16_t>(swallowedButtons_ & ~bit);
        return;
    }
    if (!captured_)
        return;
    // The whole mask is sent each time: with left held (1), pressing middle gives 5, and releasing
    // left then leaves 4.
    buttons_ = static_cast<std::uint16_t>(down ? buttons_ | bit : buttons_ & ~bit);
    sdlmachine::setHostMouseButtons(buttons_);
}

void InputRouter::capture()
{
    if (captured_)
        return;
    if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0) {
        // Without relative mode the pointer is kept in the window and its motion counted all the same.
        SDL_SetWindowGrab(window_, SDL_TRUE);
        SDL_ShowCursor(SDL_DISABLE);
    }
    captured_ = true;
    if (actions_.captureChanged)
        actions_.captureChanged();
}

void InputRouter::release()
{
    if (!captured_)
        return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_SetWindowGrab(window_, SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
    captured_ = false;
    // Once captured_ is false, button() discards later releases, so a button still held has to be
    // let go here.
    forgetHeldInput();
    if (actions_.captureChanged)
        actions_.captureChanged();
}

void InputRouter::forgetHeldInput()
{
    buttons_ = 0;
    swallowedButtons_ = 0;
    dropNextText_ = false;
    mickeys_.clear();
    gamepads_.forgetHeldInput();
    sdlmachine::dropHostMouseButtons();
}

}  // namespace sdlhost
