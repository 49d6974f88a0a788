// The VGA: the game's framebuffer and colour registers, the machine thread's own.
#include "platform/host/vga.h"

#include <algorithm>

#include "platform/backend_hooks.h"

namespace {
host::Screen vga;
bool registersOrModeChanged = true;
bool framebufferWatched = true;
// The game writes the framebuffer only through what videoFramebuffer gave it, at once, and only in
// the rows it asked for: nothing can have changed outside them.
int lentFirstRow = 0;
int lentLastRow = kScreenHeight - 1;  // none lent while below lentFirstRow

void lendRows(int first, int last)
{
    lentFirstRow = std::min(lentFirstRow, std::max(first, 0));
    lentLastRow = std::max(lentLastRow, std::min(last, kScreenHeight - 1));
}
}  // namespace

void videoEnterMode13h()
{
    vga.mode13h = true;
    vga.pixels.fill(0);  // setting a mode clears the screen
    registersOrModeChanged = true;
    machineNoteVideoMode(true);
}

void videoRestoreStartupMode()
{
    vga.mode13h = false;
    registersOrModeChanged = true;
    machineNoteVideoMode(false);
}

std::span<std::uint8_t, kFramebufferSize> videoFramebufferRows(int first, int last)
{
    lendRows(first, last);
    return vga.pixels;
}

std::span<std::uint8_t, kFramebufferSize> videoFramebuffer() { return videoFramebufferRows(0, kScreenHeight - 1); }

bool videoFramebufferWatched() { return framebufferWatched; }

void videoSetColourRegisters(int first, int count, const std::uint8_t* triples)
{
    for (int i = 0; i < count && first + i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            vga.dac[static_cast<std::size_t>((first + i) * 3 + c)] = triples[i * 3 + c] & 0x3F;
    registersOrModeChanged = true;
}

namespace host {

bool takeChangedScreen(Screen& shown)
{
    const ScreenChange change = takeScreenChange(shown);
    copyChangedParts(change, vga, shown);
    return !change.empty();
}

ScreenChange takeScreenChange(const Screen& shown)
{
    ScreenChange change;
    if (registersOrModeChanged)
        change.addAll();
    else if (lentFirstRow <= lentLastRow)
        change = pixelsChanged(vga, shown, lentFirstRow, lentLastRow);
    registersOrModeChanged = false;
    lentFirstRow = kScreenHeight;
    lentLastRow = -1;
    return change;
}

Screen& vgaScreen() { return vga; }

void setFramebufferWatched(bool watched) { framebufferWatched = watched; }

void resetVga()
{
    vga = Screen{};
    registersOrModeChanged = true;
    framebufferWatched = true;
    lentFirstRow = 0;
    lentLastRow = kScreenHeight - 1;
}

}  // namespace host
