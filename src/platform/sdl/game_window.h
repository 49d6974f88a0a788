// The game's window: its first size, fullscreen, and a title that tells how to capture the mouse
// and names the gamepad in use.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "platform/host/settings.h"

namespace sdlhost {

using host::Settings;

// gamepad: the note on the pad in use, or empty; a note ("Screenshot saved") stands in for the
// hints while it is shown.
std::string windowTitle(bool mouseCaptured, bool paused, std::string_view gamepad = {}, std::string_view note = {},
                        bool practice = false);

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
    // Through the window manager; where none makes windows fullscreen, the window itself goes
    // borderless over the whole display and back, so that it really has the size SDL lays out for.
    void setFullscreen(bool on);
    void setTitle(bool mouseCaptured, bool paused, std::string_view gamepad = {}, std::string_view note = {},
                  bool practice = false);

private:
    SDL_Window* window_ = nullptr;
    bool ownFullscreen_ = false;  // made without the window manager
    SDL_Rect windowed_{};         // the place to go back to from it
};

}  // namespace sdlhost
