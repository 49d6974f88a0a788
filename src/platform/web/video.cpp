// The VGA of the web machine: the game's framebuffer and colour registers, handed to the page at
// each idle when they changed.
#include "platform/video.h"

#include <cstring>

#include "platform/web/page.h"
#include "platform/web/web_machine.h"

namespace {
std::array<std::uint8_t, kFramebufferSize> framebuffer{};
std::array<std::uint8_t, 768> dac{};
bool mode13h = false;
bool registersOrModeChanged = true;

webmachine::Frame published;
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

namespace webmachine {

void publishFrameIfChanged()
{
    if (!registersOrModeChanged && std::memcmp(framebuffer.data(), published.pixels.data(), kFramebufferSize) == 0)
        return;
    published.pixels = framebuffer;
    published.dac = dac;
    published.mode13h = mode13h;
    ++published.generation;
    registersOrModeChanged = false;
    webpage::frameChanged();
}

const Frame& publishedFrame() { return published; }

}  // namespace webmachine
