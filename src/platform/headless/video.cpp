// The headless VGA: a framebuffer and 256 colour registers kept in memory.
#include "platform/video.h"

#include "platform/colour_intensity.h"
#include "platform/headless/machine_state.h"

using headless::machine;

void videoEnterMode13h()
{
    machine().mode13h = true;
    headless::recordEvent({headless::Event::Kind::EnterMode13h, {}});
}

void videoRestoreStartupMode()
{
    machine().mode13h = false;
    headless::recordEvent({headless::Event::Kind::RestoreMode, {}});
}

std::span<std::uint8_t, kFramebufferSize> videoFramebuffer() { return machine().framebuffer; }

void videoSetColourRegisters(int first, int count, const std::uint8_t* triples)
{
    for (int i = 0; i < count && first + i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            machine().dac[static_cast<std::size_t>((first + i) * 3 + c)] = triples[i * 3 + c] & 0x3F;
}

namespace headless {

bool inMode13h() { return machine().mode13h; }
const std::array<std::uint8_t, kFramebufferSize>& screen() { return machine().framebuffer; }
std::array<std::uint8_t, kFramebufferSize>& mutableScreen() { return machine().framebuffer; }
const std::array<std::uint8_t, 768>& colourRegisters() { return machine().dac; }

std::vector<std::uint8_t> screenRgb()
{
    std::vector<std::uint8_t> rgb;
    rgb.reserve(kFramebufferSize * 3);
    for (const std::uint8_t index : machine().framebuffer)
        for (int c = 0; c < 3; ++c)
            rgb.push_back(eightBitIntensity(machine().dac[index * 3u + c]));
    return rgb;
}

}  // namespace headless
