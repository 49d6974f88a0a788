// The screen on the page.
#include "platform/web/page_screen.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/host/viewport.h"
#include "platform/web/page_library.h"
#include "platform/web/web_machine.h"

namespace webpage {

namespace {

std::array<std::uint8_t, kFramebufferSize * 4> rgba{};
std::uint64_t convertedGeneration = 0;

std::uint8_t eightBit(std::uint8_t sixBit) { return static_cast<std::uint8_t>((sixBit * 255 + 31) / 63); }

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
    if (frame.generation == convertedGeneration)
        return rgba.data();
    convertedGeneration = frame.generation;
    std::array<std::array<std::uint8_t, 4>, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = frame.mode13h ? std::array<std::uint8_t, 4>{eightBit(frame.dac[i * 3]), eightBit(frame.dac[i * 3 + 1]),
                                                                 eightBit(frame.dac[i * 3 + 2]), 255}
                                   : std::array<std::uint8_t, 4>{0, 0, 0, 255};
    for (std::size_t i = 0; i < frame.pixels.size(); ++i)
        std::copy(colours[frame.pixels[i]].begin(), colours[frame.pixels[i]].end(), rgba.begin() + static_cast<std::ptrdiff_t>(i * 4));
    return rgba.data();
}

}  // namespace webpage

// For the page's animation frame: the newest frame as 320 x 200 RGBA, converted once a frame
// however often the game drew.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* brickfall_page_frame_rgba() { return webpage::frameRgba(); }
