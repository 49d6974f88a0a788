// Loading the colour registers from the Palette.
#include "gfx/palette.h"

#include "platform/video.h"

void Palette::setDacPalette() const { videoSetColourRegisters(0, 256, rgb.data()); }
