// The headless VGA: the PC kit's, with each change of mode in the record of events.
#include "platform/backend_hooks.h"

#include "platform/colour_intensity.h"
#include "platform/headless/machine_state.h"
#include "platform/host/vga.h"

// Records each change of video mode as an event and gives a test or script direct access to the
// one host::vgaScreen(). The accessors return references to that live screen, not copies, so a
// write through mutableScreen() shows at once in screen() and screenRgb().
void machineNoteVideoMode(bool mode13h)
{
    using headless::Event;
    headless::recordEvent({mode13h ? Event::Kind::EnterMode13h : Event::Kind::RestoreMode, {}});
}

namespace headless {

bool inMode13h() { return host::vgaScreen().mode13h; }
const std::array<std::uint8_t, kFramebufferSize>& screen() { return host::vgaScreen().pixels; }
std::array<std::uint8_t, kFramebufferSize>& mutableScreen() { return host::vgaScreen().pixels; }
const std::array<std::uint8_t, 768>& colourRegisters() { return host::vgaScreen().dac; }
void setScreenWatched(bool watched) { host::setFramebufferWatched(watched); }

std::vector<std::uint8_t> screenRgb()
{
    const host::Screen& vga = host::vgaScreen();
    std::vector<std::uint8_t> rgb;
    rgb.reserve(kFramebufferSize * 3);
    // Each pixel is an index to three consecutive colour registers: index 5 takes dac[15] to
    // dac[17], and index 255 ends at dac[767], the last one.
    for (const std::uint8_t index : vga.pixels)
        for (int c = 0; c < 3; ++c)
            rgb.push_back(eightBitIntensity(vga.dac[index * 3u + c]));
    return rgb;
}

}  // namespace headless
