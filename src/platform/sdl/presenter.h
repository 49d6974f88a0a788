// The presenter: the newest frame through the colour registers to a streaming texture, scaled
// into the window and shown with vsync when the renderer has it.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/sdl/frame_exchange.h"
#include "platform/host/settings.h"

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

    // A vsync renderer if the settings ask for it and one can be had, else one without.
    bool create(SDL_Window* window, const Settings& settings);
    void destroy();

    // Takes a new frame into the screen texture.
    void setFrame(const sdlmachine::FrameSnapshot& frame);

    // Draws the screen letterboxed into the window and presents it.
    void draw();

    // After the renderer lost its textures.
    void recreateTextures();

    bool vsync() const { return vsync_; }

private:
    void upload();
    bool ensurePrescaled(PixelSize size);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;
    SDL_Texture* prescaled_ = nullptr;  // sharp scaling's whole-multiple copy
    PixelSize prescaledSize_{};
    bool vsync_ = false;
    bool targets_ = false;
    Aspect aspect_ = Aspect::FourThree;
    Scaling scaling_ = Scaling::Sharp;
    bool integerOnly_ = false;
    sdlmachine::FrameSnapshot frame_;
};

}  // namespace sdlhost
