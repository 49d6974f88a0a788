// The VGA of the SDL machine: the game's framebuffer and colour registers, published at each idle.
#include "platform/video.h"

#include <cstring>

#include "platform/sdl/frame_exchange.h"
#include "platform/sdl/video_publish.h"

namespace {
// The machine thread's own: the game writes them at any moment.
std::array<std::uint8_t, kFramebufferSize> framebuffer{};
std::array<std::uint8_t, 768> dac{};
bool mode13h = false;

std::array<std::uint8_t, kFramebufferSize> lastPublished{};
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

namespace sdlmachine {

void publishFrameIfChanged()
{
    if (!registersOrModeChanged && std::memcmp(framebuffer.data(), lastPublished.data(), kFramebufferSize) == 0)
        return;
    lastPublished = framebuffer;
    registersOrModeChanged = false;
    publishFrame(framebuffer, dac, mode13h);
}

}  // namespace sdlmachine
