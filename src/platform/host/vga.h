// The VGA of a machine on a real host (the SDL window, the browser): the framebuffer and colour
// registers that the game writes at any moment, taken by the host only when they changed.
#pragma once

#include <array>
#include <cstdint>

#include "platform/video.h"

namespace host {

struct Screen {
    std::array<std::uint8_t, kFramebufferSize> pixels{};
    std::array<std::uint8_t, 768> dac{};  // 6-bit red, green, blue per register
    bool mode13h = false;                 // outside mode 13h the screen shows black
};

// The machine's thread: copies the screen into `shown`, which holds what the last call copied,
// when it differs from it; false when nothing changed.
bool takeChangedScreen(Screen& shown);

}  // namespace host
