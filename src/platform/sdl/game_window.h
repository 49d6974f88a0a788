// The game's window: its first size, fullscreen, and a title that tells how to capture the mouse
// and names the gamepad in use.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "platform/sdl/settings.h"

namespace sdlhost {

// gamepad: the note on the pad in use, or empty.
std::string windowTitle(bool mouseCaptured, bool paused, std::string_view gamepad = {});

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow() { destroy(); }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Created hidden, resizable and high-DPI aware, at the largest whole multiple that fits.
    bool create(const Settings& settings);
    void destroy();
    SDL_Window* sdl() const { return window_; }

    void show();
    void hide();
    bool fullscreen() const;
    void setFullscreen(bool on);
    void setTitle(bool mouseCaptured, bool paused, std::string_view gamepad = {});

private:
    SDL_Window* window_ = nullptr;
};

}  // namespace sdlhost
