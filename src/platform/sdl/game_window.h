// The game's window: its first size, fullscreen, and a title that tells how to capture the mouse.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/host/settings.h"

namespace sdlhost {

using host::Settings;

std::string windowTitle(bool mouseCaptured, bool paused);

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
    void setTitle(bool mouseCaptured, bool paused);

private:
    SDL_Window* window_ = nullptr;
};

}  // namespace sdlhost
