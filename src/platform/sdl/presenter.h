// The presenter: the newest frame through the colour registers to a streaming texture, scaled
// into the window and shown with vsync when the renderer has it; or, where the renderer's OpenGL
// is drawn by the processor, scaled on the processor onto the window's own surface.
#pragma once

#include <SDL.h>

#include "platform/sdl/frame_exchange.h"
#include "platform/host/settings.h"
#include "platform/sdl/surface_presenter.h"

namespace sdlhost {

using host::Aspect;
using host::PixelSize;
using host::Scaling;
using host::Settings;

class Presenter {
public:
    Presenter() = default;
    ~Presenter() { destroy(); }
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // A vsync renderer if the settings ask for it and one can be had, else one without; the
    // window's surface instead where the renderer would be the processor drawing for OpenGL.
    // SDL_RENDER_DRIVER names the renderer to use; "software" there means the window's surface.
    bool create(SDL_Window* window, const Settings& settings);
    void destroy();

    // Takes what changed of a new frame into the screen texture. The frame stays where it is
    // until the next call.
    void setFrame(const sdlmachine::FrameSnapshot& frame, const host::ScreenChange& changed);

    // Draws the screen letterboxed into the window and presents it.
    void draw();

    // After the renderer lost its textures.
    void recreateTextures();

    // The window's contents lost or its size changed: the next draw draws all of it.
    void invalidate() { surface_.invalidate(); }

private:
    bool createRenderer(SDL_Window* window, bool vsync);
    // The frame's pixels within `part` through the colour registers into the screen texture.
    void upload(const PixelRect& part);
    bool ensurePrescaled(PixelSize size);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;
    SDL_Texture* prescaled_ = nullptr;  // sharp scaling's whole-multiple copy
    PixelSize prescaledSize_{};
    bool targets_ = false;
    Aspect aspect_ = Aspect::FourThree;
    Scaling scaling_ = Scaling::Sharp;
    bool integerOnly_ = false;
    const sdlmachine::FrameSnapshot* frame_ = nullptr;
    std::array<std::uint32_t, 256> colours_{};  // the frame's colour registers as texture pixels
    SurfacePresenter surface_;
    bool onSurface_ = false;
};

}  // namespace sdlhost
