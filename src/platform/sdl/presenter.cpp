// The presenter.
#include "platform/sdl/presenter.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/colour_intensity.h"
#include "platform/sdl/failure_box.h"
#include "platform/sdl/renderer_guess.h"

namespace sdlhost {

using host::PixelRect;
using host::sharpPrescaleSize;
using host::viewportRect;

namespace {

std::uint32_t argbOf(const std::array<std::uint8_t, 768>& dac, std::size_t index)
{
    // Each colour register is three bytes in a row, red, green, blue: index 2 reads bytes 6, 7 and
    // 8, and index 255 ends at byte 767. Alpha is full for each one.
    const auto channel = [&](std::size_t c) { return std::uint32_t{eightBitIntensity(dac[index * 3 + c])}; };
    return 0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
}

void drawScaled(SDL_Renderer* renderer, SDL_Texture* texture, SDL_ScaleMode mode, const SDL_Rect* where)
{
    // The scale mode belongs to the texture, not to the copy, so it is set before each one: the
    // same screen texture may be drawn with either mode. A null `where` fills the whole target.
    SDL_SetTextureScaleMode(texture, mode);
    SDL_RenderCopy(renderer, texture, nullptr, where);
}

// Whether the renderer is the processor doing a GPU's work: SDL's software renderer, or OpenGL
// drawn by Mesa's llvmpipe or softpipe and their kind. A whole window of texture filtering then
// costs most of a core, where the window's surface takes only the pixels that changed.
bool drawnByProcessor(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const std::string name = info.name;
    if (name == "software")
        return true;
    // A prefix test, so "opengles2" passes too. Other renderers, and OpenGL without a current
    // context to ask, count as not drawn by the processor.
    if (name.rfind("opengl", 0) != 0 || SDL_GL_GetCurrentContext() == nullptr)
        return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Looked up at run time, so the program need not link against an OpenGL library for this one
    // call.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* renderedBy = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    if (renderedBy == nullptr)
        return false;
    std::string lowered(reinterpret_cast<const char*>(renderedBy));
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader"})
        if (lowered.find(software) != std::string::npos)
            return true;
    return false;
}

}  // namespace

bool Presenter::create(SDL_Window* window, const Settings& settings)
{
    aspect_ = settings.aspect;
    scaling_ = settings.scaling;
    integerOnly_ = settings.integerScaling;
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // Told without a renderer where that can be, so that no GL driver is loaded only to be dropped.
    const bool processorNamed = named != nullptr && SDL_strcasecmp(named, "software") == 0;
    // The guess is asked for only when no driver is named; a named driver other than "software" is
    // used as it is, whatever draws it.
    const bool processorGuessed = named == nullptr && guessRenderer() == RendererGuess::Processor;
    // Stores the answer in the cache, so that a later guessRenderer can give it before any
    // renderer is made. It needs renderer_ to exist, which holds below: it is reached only after
    // createRenderer succeeded.
    const auto drawnByProcessorRemembered = [this] {
        const bool processor = drawnByProcessor(renderer_);
        rememberRenderer(processor);
        return processor;
    };
    if (!processorNamed && !processorGuessed && !createRenderer(window, settings.vsync))
        return false;
    // SDL does not allow a window's surface beside a renderer on the same window, so a renderer
    // made just to be asked goes first.
    if (processorNamed || processorGuessed || (named == nullptr && drawnByProcessorRemembered())) {
        if (renderer_ != nullptr)
            SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        onSurface_ = surface_.create(window, settings);
        if (onSurface_)
            return true;
        // No surface to be had: a renderer after all, even one drawn by the processor. renderer_
        // is null here, as createRenderer needs.
        if (!createRenderer(window, settings.vsync))
            return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    recreateTextures();
    return screen_ != nullptr;
}

bool Presenter::createRenderer(SDL_Window* window, bool vsync)
{
    // renderer_ must be null on entry. It also carries the result on: the plain renderer is tried
    // only if the vsync one was not asked for or failed.
    if (vsync)
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr)
        renderer_ = SDL_CreateRenderer(window, -1, 0);
    if (renderer_ == nullptr)
        sayError(std::string("brickfall: no renderer for the window: ") + SDL_GetError());
    return renderer_ != nullptr;
}

void Presenter::destroy()
{
    // Textures go before the renderer that owns them, since destroying a renderer frees its
    // textures too. The pointers are then cleared because the destructor calls this again.
    surface_.destroy();
    if (prescaled_ != nullptr)
        SDL_DestroyTexture(prescaled_);
    if (screen_ != nullptr)
        SDL_DestroyTexture(screen_);
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    prescaled_ = nullptr;
    screen_ = nullptr;
    renderer_ = nullptr;
}

void Presenter::recreateTextures()
{
    if (onSurface_) {
        surface_.invalidate();
        return;
    }
    if (prescaled_ != nullptr)
        SDL_DestroyTexture(prescaled_);
    // Not rebuilt here: ensurePrescaled makes it anew at the next draw that needs it. The screen
    // texture is refilled at once from the frame kept, if there has been one.
    prescaled_ = nullptr;
    prescaledSize_ = {};
    if (screen_ != nullptr)
        SDL_DestroyTexture(screen_);
    screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                kScreenHeight);
    if (screen_ == nullptr)
        sayError(std::string("brickfall: no texture for the screen: ") + SDL_GetError());
    else if (frame_ != nullptr)
        upload({0, 0, kScreenWidth, kScreenHeight});
}

void Presenter::setFrame(const sdlmachine::FrameSnapshot& frame, const host::ScreenChange& changed)
{
    if (onSurface_) {
        surface_.setFrame(frame, changed);
        return;
    }
    // The first frame is uploaded whole whatever `changed` says, since neither the texture nor
    // colours_ holds anything of it yet.
    const bool first = frame_ == nullptr;
    frame_ = &frame;
    if (first || changed.all()) {
        // The colours are worked out only on this full path. Partial uploads reuse them, so a
        // change of colour registers or of mode has to arrive as changed.all(). Outside mode 13h
        // each index becomes opaque black.
        for (std::size_t i = 0; i < colours_.size(); ++i)
            colours_[i] = frame.mode13h ? argbOf(frame.dac, i) : 0xFF000000u;
        upload({0, 0, kScreenWidth, kScreenHeight});
        return;
    }
    for (const PixelRect& part : changed.parts())
        upload(part);
}

void Presenter::upload(const PixelRect& part)
{
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect rect{part.x, part.y, part.w, part.h};
    // The lock hands out memory for `rect` alone, to be written and not read back, so the loops
    // fill each pixel of it.
    if (screen_ == nullptr || SDL_LockTexture(screen_, &rect, &pixels, &pitch) != 0)
        return;
    for (int y = 0; y < part.h; ++y) {
        // Rows in the texture count from the part's own corner and are `pitch` bytes apart, which
        // may be more than the width needs; the frame counts from the screen's corner. For a part
        // at x 8, y 2, row 1 is written at one pitch and read from 3 * kScreenWidth + 8.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        const std::uint8_t* indexes = frame_->pixels.data() + (part.y + y) * kScreenWidth + part.x;
        for (int x = 0; x < part.w; ++x)
            row[x] = colours_[indexes[x]];
    }
    SDL_UnlockTexture(screen_);
}

bool Presenter::ensurePrescaled(PixelSize size)
{
    // Kept from draw to draw while the size stays the same. On failure the size is reset and false
    // returned, and draw makes do with one step.
    if (prescaled_ != nullptr && prescaledSize_ == size)
        return true;
    if (prescaled_ != nullptr)
        SDL_DestroyTexture(prescaled_);
    prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
    prescaledSize_ = prescaled_ != nullptr ? size : PixelSize{};
    return prescaled_ != nullptr;
}

void Presenter::draw()
{
    if (onSurface_) {
        surface_.draw();
        return;
    }
    if (renderer_ == nullptr || screen_ == nullptr)
        return;
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    const PixelRect shown = viewportRect({outputW, outputH}, aspect_, integerOnly_);
    const SDL_Rect where{shown.x, shown.y, shown.w, shown.h};

    // Sharp: nearest up to whole multiples first, then smooth the rest of the way.
    const PixelSize prescale = sharpPrescaleSize({shown.w, shown.h});
    // ensurePrescaled comes last, so the texture is made only when both steps will run. If the
    // prescale size already equals the shown size, one nearest copy gives the same picture.
    const bool twoSteps = scaling_ == Scaling::Sharp && targets_ && !(prescale == PixelSize{shown.w, shown.h}) &&
                          ensurePrescaled(prescale);
    if (twoSteps) {
        SDL_SetRenderTarget(renderer_, prescaled_);
        drawScaled(renderer_, screen_, SDL_ScaleModeNearest, nullptr);
        // Back to the window before the clear, which would otherwise wipe the copy just made.
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Needed at each draw: the back buffer's contents are not defined after a present, and this
    // also paints the black bars around the picture.
    SDL_RenderClear(renderer_);
    if (twoSteps)
        drawScaled(renderer_, prescaled_, SDL_ScaleModeLinear, &where);
    else
        drawScaled(renderer_, screen_, scaling_ == Scaling::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest,
                   &where);
    SDL_RenderPresent(renderer_);
}

}  // namespace sdlhost
