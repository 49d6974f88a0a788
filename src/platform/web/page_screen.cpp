// The screen on the page.
#include "platform/web/page_screen.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cstdint>

#include "platform/colour_intensity.h"
#include "platform/host/viewport.h"
#include "platform/web/page_library.h"
#include "platform/web/web_machine.h"

namespace webpage {

namespace {

// RGBA in memory order, as ImageData takes it: WebAssembly is little-endian.
std::array<std::uint32_t, kFramebufferSize> rgba{};
std::uint64_t convertedGeneration = 0;

std::uint32_t eightBit(std::uint8_t sixBit) { return eightBitIntensity(sixBit); }

std::uint32_t rgbaOf(const host::Screen& screen, std::size_t index)
{
    constexpr std::uint32_t kOpaque = 0xFF000000u;
    if (!screen.mode13h)
        return kOpaque;
    return kOpaque | eightBit(screen.dac[index * 3 + 2]) << 16 | eightBit(screen.dac[index * 3 + 1]) << 8 |
           eightBit(screen.dac[index * 3]);
}

}  // namespace

void layOutScreen(const host::Settings& settings)
{
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#screen", &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // In the display's own pixels, so that a whole multiple is one on the display too.
    const host::PixelSize output{static_cast<int>(cssWidth * ratio), static_cast<int>(cssHeight * ratio)};
    if (output.w <= 0 || output.h <= 0)
        return;
    const host::PixelRect shown = host::viewportRect(output, settings.aspect, settings.integerScaling);
    // Sharp: nearest neighbours up to whole multiples, the browser smooths the rest of the way.
    // Nearest and linear: the screen as it is, the browser scales it one way or the other.
    const host::PixelSize backing = settings.scaling == host::Scaling::Sharp
                                        ? host::sharpPrescaleSize({shown.w, shown.h})
                                        : host::PixelSize{kScreenWidth, kScreenHeight};
    const bool smooth = settings.scaling != host::Scaling::Nearest;
    brickfall_page_place_canvas(shown.x / ratio, shown.y / ratio, shown.w / ratio, shown.h / ratio, backing.w,
                                backing.h, smooth ? 1 : 0);
}

void frameChanged() { brickfall_page_request_frame(); }

const std::uint8_t* frameRgba()
{
    const webmachine::Frame& frame = webmachine::publishedFrame();
    if (frame.generation != convertedGeneration) {
        convertedGeneration = frame.generation;
        std::array<std::uint32_t, 256> colours{};
        for (std::size_t i = 0; i < colours.size(); ++i)
            colours[i] = rgbaOf(frame.screen, i);
        for (std::size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = colours[frame.screen.pixels[i]];
    }
    return reinterpret_cast<const std::uint8_t*>(rgba.data());
}

}  // namespace webpage

// For the page's animation frame: the newest frame as 320 x 200 RGBA, converted once a frame
// however often the game drew.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* brickfall_page_frame_rgba() { return webpage::frameRgba(); }
