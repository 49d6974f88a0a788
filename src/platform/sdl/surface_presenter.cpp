// The window-surface presenter.
#include "platform/sdl/surface_presenter.h"

#include <cstring>

#include "platform/colour_intensity.h"

namespace sdlhost {

namespace {

// A 32-bit format of a byte a channel: the scaler blends in it, whatever the channels' order.
bool blendable(const SDL_PixelFormat* format)
{
    return format->BytesPerPixel == 4 && SDL_PIXELTYPE(format->format) == SDL_PIXELTYPE_PACKED32 &&
           SDL_PIXELLAYOUT(format->format) == SDL_PACKEDLAYOUT_8888;
}

}  // namespace

bool SurfacePresenter::create(SDL_Window* window, const Settings& settings)
{
    window_ = window;
    aspect_ = settings.aspect;
    scaling_ = settings.scaling;
    integerOnly_ = settings.integerScaling;
    wholeWindow_ = true;
    // Straight to the display (shared memory on X11), not through a texture of a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_GetWindowSurface(window) != nullptr;
}

void SurfacePresenter::destroy()
{
    if (staging_ != nullptr)
        SDL_FreeSurface(staging_);
    staging_ = nullptr;
    target_ = nullptr;
}

bool SurfacePresenter::fitToWindow(SDL_Surface* window)
{
    const SDL_Surface* before = target_;
    if (window != windowSurface_ || window->w != shownIn_.w || window->h != shownIn_.h) {
        // A new surface (the window was resized, or shown again) holds nothing of the last draw.
        windowSurface_ = window;
        shownIn_ = {window->w, window->h};
        shown_ = host::viewportRect(shownIn_, aspect_, integerOnly_);
        scaler_.setShape({shown_.w, shown_.h}, scaling_);
        wholeWindow_ = true;
    }
    if (blendable(window->format)) {
        // Scaled straight into the window's surface: no copy of it to blit.
        if (staging_ != nullptr)
            destroy();
        target_ = window;
    } else {
        if (staging_ == nullptr || staging_->w != window->w || staging_->h != window->h) {
            destroy();
            staging_ = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (staging_ == nullptr)
                return false;
            SDL_SetSurfaceBlendMode(staging_, SDL_BLENDMODE_NONE);
        }
        target_ = staging_;
    }
    // The colours already converted are in the last target's format.
    if (target_ != before)
        wholeWindow_ = true;
    return true;
}

void SurfacePresenter::convertFrame(const std::vector<PixelRect>* parts)
{
    const sdlmachine::FrameSnapshot& frame = *frame_;
    if (parts == nullptr) {
        const std::uint32_t black = SDL_MapRGB(target_->format, 0, 0, 0);
        for (std::size_t i = 0; i < palette_.size(); ++i)
            palette_[i] = frame.mode13h ? SDL_MapRGB(target_->format, eightBitIntensity(frame.dac[i * 3]),
                                                     eightBitIntensity(frame.dac[i * 3 + 1]),
                                                     eightBitIntensity(frame.dac[i * 3 + 2]))
                                        : black;
        colours_.resize(kFramebufferSize);
        for (std::size_t i = 0; i < colours_.size(); ++i)
            colours_[i] = palette_[frame.pixels[i]];
        return;
    }
    for (const PixelRect& part : *parts)
        for (int y = part.y; y < part.y + part.h; ++y)
            for (int x = part.x; x < part.x + part.w; ++x) {
                const auto i = static_cast<std::size_t>(y * kScreenWidth + x);
                colours_[i] = palette_[frame.pixels[i]];
            }
}

void SurfacePresenter::draw()
{
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (frame_ == nullptr || window == nullptr || !fitToWindow(window) || shown_.w <= 0 || shown_.h <= 0)
        return;
    auto* pixels = static_cast<std::uint32_t*>(target_->pixels);
    const std::ptrdiff_t pitch = target_->pitch / 4;
    std::uint32_t* shownOrigin = pixels + shown_.y * pitch + shown_.x;

    if (wholeWindow_) {
        convertFrame(nullptr);
        SDL_FillRect(target_, nullptr, SDL_MapRGB(target_->format, 0, 0, 0));
        scaler_.scale(colours_.data(), {0, 0, shown_.w, shown_.h}, shownOrigin, pitch);
        if (target_ != window)
            SDL_BlitSurface(target_, nullptr, window, nullptr);
        SDL_UpdateWindowSurface(window_);
    } else {
        // Only the pixels that changed are converted, scaled and sent; new colours change them all.
        const std::vector<PixelRect> changed = unsent_.parts();
        convertFrame(unsent_.all() ? nullptr : &changed);
        sent_.clear();
        for (const PixelRect& screenPart : changed) {
            const PixelRect part = scaler_.shownPartOf(screenPart);
            scaler_.scale(colours_.data(), part, shownOrigin, pitch);
            SDL_Rect rect{shown_.x + part.x, shown_.y + part.y, part.w, part.h};
            if (target_ != window) {
                SDL_Rect to = rect;
                SDL_BlitSurface(target_, &rect, window, &to);
            }
            sent_.push_back(rect);
        }
        if (!sent_.empty())
            SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
    }
    unsent_.clear();
    wholeWindow_ = false;
}

}  // namespace sdlhost
