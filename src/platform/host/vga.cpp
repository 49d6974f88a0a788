// The VGA of a hosted machine: the game's framebuffer and colour registers, the machine thread's own.
#include "platform/host/vga.h"

#include <cstring>

namespace {
std::array<std::uint8_t, kFramebufferSize> framebuffer{};
std::array<std::uint8_t, 768> dac{};
bool mode13h = false;
bool registersOrModeChanged = true;
}  // namespace

void videoEnterMode13h()
{
    mode13h = true;
    framebuffer.fill(0);  // setting a mode clears the screen
    registersOrModeChanged = true;
}

void videoRestoreStartupMode()
{
    mode13h = false;
    registersOrModeChanged = true;
}

std::span<std::uint8_t, kFramebufferSize> videoFramebuffer() { return framebuffer; }

void videoSetColourRegisters(int first, int count, const std::uint8_t* triples)
{
    for (int i = 0; i < count && first + i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            dac[static_cast<std::size_t>((first + i) * 3 + c)] = triples[i * 3 + c] & 0x3F;
    registersOrModeChanged = true;
}

namespace host {

bool takeChangedScreen(Screen& shown)
{
    if (!registersOrModeChanged && std::memcmp(framebuffer.data(), shown.pixels.data(), kFramebufferSize) == 0)
        return false;
    shown.pixels = framebuffer;
    shown.dac = dac;
    shown.mode13h = mode13h;
    registersOrModeChanged = false;
    return true;
}

}  // namespace host
