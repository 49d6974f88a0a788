// Host keyboard, mouse and gamepad events to the machine's keyboard buffer and mouse driver, with
// the mouse captured on a click and released on Ctrl+F10.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "platform/host/key_translation.h"
#include "platform/host/mickey_counter.h"
#include "platform/sdl/gamepads.h"

namespace sdlhost {

using host::HostKey;
using host::MickeyCounter;

class InputRouter {
public:
    struct HostActions {
        std::function<void(HostKey)> hostKey;       // fullscreen or screenshot
        std::function<void()> captureChanged;       // to retitle the window
        std::function<void()> gamepadChanged;       // to retitle the window
    };

    InputRouter(SDL_Window* window, double sensitivity, StickTuning stick, HostActions actions);

    // Keyboard, text, mouse and gamepad events; others are left alone.
    void handle(const SDL_Event& event);

    // Relative mode: the host pointer hidden, motion counted in mickeys.
    void capture();
    void release();
    bool captured() const { return captured_; }

    // Lets go of every button and fraction held, as when the window goes to the background.
    void forgetHeldInput();

    // While the game is paused the keyboard serves only the window's own keys (the pause key
    // among them), and nothing typed waits for the game.
    void setHostKeysOnly(bool only) { hostKeysOnly_ = only; }

    Gamepads& gamepads() { return gamepads_; }

private:
    void keyDown(const SDL_KeyboardEvent& key);
    void text(const char* utf8);
    void button(const SDL_MouseButtonEvent& button, bool down);

    SDL_Window* window_;
    HostActions actions_;
    MickeyCounter mickeys_;
    Gamepads gamepads_;
    bool captured_ = false;
    bool dropNextText_ = false;          // the key press already gave its character
    bool hostKeysOnly_ = false;
    std::uint16_t buttons_ = 0;          // as the game sees them
    std::uint16_t swallowedButtons_ = 0; // the capturing click, whose release is the host's too
};

}  // namespace sdlhost
