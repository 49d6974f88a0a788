// The VGA of every machine: the framebuffer and colour registers that the game writes at any
// moment; a host takes them only when they changed, the headless machine looks at them directly.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/screen_change.h"
#include "platform/video.h"

namespace host {

struct Screen {
    std::array<std::uint8_t, kFramebufferSize> pixels{};
    std::array<std::uint8_t, 768> dac{};  // 6-bit red, green, blue per register
    bool mode13h = false;                 // outside mode 13h the screen shows black
};

// The machine thread: copies the screen into `shown`, which holds what the last call copied,
// when it differs from it; false when nothing changed.
bool takeChangedScreen(Screen& shown);

// The machine thread: what of the screen differs from `shown`, a copy that the caller then brings
// up to date from vgaScreen() with copyChangedParts. Pixels are compared only in the rows that the
// game has taken the framebuffer for since the last call; new colours or a new mode count, once,
// as all of it.
ScreenChange takeScreenChange(const Screen& shown);

// The VGA's own screen, as the game last wrote it.
Screen& vgaScreen();

// What videoFramebufferWatched answers: true at power-on. A machine whose screen nobody will see
// may say so, and the game then leaves it as it is.
void setFramebufferWatched(bool watched);

// Power-on: text mode, every pixel and register 0.
void resetVga();

}  // namespace host
