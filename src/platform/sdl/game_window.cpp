// The game's window.
#include "platform/sdl/game_window.h"

#include <string>

#include "platform/sdl/failure_box.h"
#include "platform/sdl/window_manager.h"

namespace sdlhost {

using host::PixelSize;

// The forms are tried in order of precedence: paused hides everything else, then a note hides both
// the mouse hint and the pad. With the mouse captured and a pad noted as "Pad: hold Back to quit",
// the title is "brickfall - Ctrl+F10 releases the mouse - Pad: hold Back to quit".
std::string windowTitle(bool mouseCaptured, bool paused, std::string_view gamepad, std::string_view note,
                        bool practice)
{
    const std::string name = practice ? "brickfall (practice)" : "brickfall";
    if (paused)
        return name + " (paused)";
    if (!note.empty())
        return name + " - " + std::string(note);
    std::string title = name + (mouseCaptured ? " - Ctrl+F10 releases the mouse"
                                              : " - click in the window to capture the mouse, Ctrl+F10 releases it");
    if (!gamepad.empty())
        title += " - " + std::string(gamepad);
    return title;
}

bool GameWindow::create(const Settings& settings)
{
    // This size stands in when SDL can tell neither the usable bounds nor the full ones.
    SDL_Rect usable{0, 0, 1280, 1024};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        SDL_GetDisplayBounds(0, &usable);
    const PixelSize size = initialWindowSize({usable.w, usable.h}, settings.aspect);
    window_ = SDL_CreateWindow(windowTitle(false, false).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.w, size.h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        sayError(std::string("brickfall: cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 200);
    return true;
}

void GameWindow::destroy()
{
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    // The destructor calls this too, so the cleared pointer keeps a second call from destroying
    // the window twice.
    window_ = nullptr;
}

void GameWindow::show() { SDL_ShowWindow(window_); }
void GameWindow::hide() { SDL_HideWindow(window_); }

bool GameWindow::fullscreen() const
{
    // SDL's flag stays unset when the window only went borderless, so that state is kept
    // separately. The flag's bit is also part of SDL_WINDOW_FULLSCREEN_DESKTOP, which
    // setFullscreen uses.
    return ownFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GameWindow::setFullscreen(bool on)
{
    // Without this, a second request to go fullscreen would save the display-sized window as the
    // place to go back to.
    if (on == fullscreen())
        return;
    // ownFullscreen_ is tested first, so that a window that went borderless comes back the same
    // way, whatever the window manager answers by then.
    if (!ownFullscreen_ && windowManagerDoesFullscreen(window_)) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    // SDL would take the desktop's size for granted in a window that nobody resizes, and the
    // picture would be laid out for it, cut off: the window is given that size itself.
    if (on) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect display{};
        // Nothing has been changed yet, so the window simply stays as it was and ownFullscreen_
        // stays false.
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0)
            return;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    } else {
        // The three steps are undone in reverse order, from the place saved on the way in.
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        SDL_SetWindowBordered(window_, SDL_TRUE);
    }
    ownFullscreen_ = on;
}

void GameWindow::setTitle(bool mouseCaptured, bool paused, std::string_view gamepad, std::string_view note,
                          bool practice)
{
    SDL_SetWindowTitle(window_, windowTitle(mouseCaptured, paused, gamepad, note, practice).c_str());
}

}  // namespace sdlhost
