// The game's window.
#include "platform/sdl/game_window.h"

#include <cstdio>

namespace sdlhost {

using host::PixelSize;

std::string windowTitle(bool mouseCaptured, bool paused)
{
    if (paused)
        return "brickfall (paused)";
    if (mouseCaptured)
        return "brickfall - Ctrl+F10 releases the mouse";
    return "brickfall - click in the window to capture the mouse, Ctrl+F10 releases it";
}

bool GameWindow::create(const Settings& settings)
{
    SDL_Rect usable{0, 0, 1280, 1024};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        SDL_GetDisplayBounds(0, &usable);
    const PixelSize size = initialWindowSize({usable.w, usable.h}, settings.aspect);
    window_ = SDL_CreateWindow(windowTitle(false, false).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.w, size.h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        std::fprintf(stderr, "brickfall: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 200);
    return true;
}

void GameWindow::destroy()
{
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void GameWindow::show() { SDL_ShowWindow(window_); }
void GameWindow::hide() { SDL_HideWindow(window_); }

bool GameWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void GameWindow::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void GameWindow::setTitle(bool mouseCaptured, bool paused)
{
    SDL_SetWindowTitle(window_, windowTitle(mouseCaptured, paused).c_str());
}

}  // namespace sdlhost
