// The presenter for a machine whose OpenGL is drawn by the processor: the window's own surface
// (shared memory on X11), the screen scaled on the processor, and only what changed sent on.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/host/screen_change.h"
#include "platform/host/settings.h"
#include "platform/sdl/frame_exchange.h"
#include "platform/sdl/screen_scaler.h"

namespace sdlhost {

using host::Aspect;
using host::Settings;

class SurfacePresenter {
public:
    SurfacePresenter() = default;
    ~SurfacePresenter() { destroy(); }
    SurfacePresenter(const SurfacePresenter&) = delete;
    SurfacePresenter& operator=(const SurfacePresenter&) = delete;

    // False when the window has no surface to draw on.
    bool create(SDL_Window* window, const Settings& settings);
    void destroy();

    // The newest frame, which stays where it is until the next call, and what changed in it.
    void setFrame(const sdlmachine::FrameSnapshot& frame, const host::ScreenChange& changed)
    {
        frame_ = &frame;
        unsent_.add(changed);
    }

    // Draws what changed since the last draw, or the whole window after invalidate().
    void draw();

    // The window's contents were lost or its size changed.
    void invalidate() { wholeWindow_ = true; }

private:
    bool fitToWindow(SDL_Surface* window);
    // The frame's colours in the target surface's format: all of them, or only the pixels of
    // `parts` while the colours and the format are those of the last draw.
    void convertFrame(const std::vector<PixelRect>* parts);

    SDL_Window* window_ = nullptr;
    SDL_Surface* windowSurface_ = nullptr;  // the window's surface at the last draw
    PixelSize shownIn_{};                   // and its size
    // Where the scaler writes: the window's surface, or where that is not 32 bits of a byte a
    // channel, a surface of the window's size that is then blitted into it.
    SDL_Surface* staging_ = nullptr;
    SDL_Surface* target_ = nullptr;
    Aspect aspect_ = Aspect::FourThree;
    Scaling scaling_ = Scaling::Sharp;
    bool integerOnly_ = false;
    ScreenScaler scaler_;
    PixelRect shown_{};  // the screen's place in the window
    const sdlmachine::FrameSnapshot* frame_ = nullptr;  // the newest
    host::ScreenChange unsent_;                          // what of it the window does not show yet
    bool wholeWindow_ = true;
    std::vector<SDL_Rect> sent_;          // kept from draw to draw, so that none allocates
    std::vector<std::uint32_t> colours_;  // the frame in the target surface's format
    std::array<std::uint32_t, 256> palette_{};  // the colour registers in that format
};

}  // namespace sdlhost
