// Matching colours to the game's palette.
#include "pcx/palette_match.h"

#include "gfx/palette.h"
#include "platform/colour_intensity.h"

// Keeps each entry in three forms: the 6-bit values for exact(), the 8-bit colour for output, and
// that colour in OKLab for nearest().
PaletteMatch::PaletteMatch(const Palette& palette)
{
    for (std::size_t i = 0; i < 256; ++i) {
        for (std::size_t c = 0; c < 3; ++c) {
            sixBit_[i][c] = palette.rgb[i * 3 + c];
            shown_[i][c] = eightBitIntensity(palette.rgb[i * 3 + c]);
        }
        lab_[i] = labOf(shown_[i][0], shown_[i][1], shown_[i][2]);
    }
}

// Channels 252 to 255 all match a stored 63. Starting at 1 leaves 0 free to mean "none".
int PaletteMatch::exact(const Rgb& colour) const
{
    for (std::size_t i = 1; i < 256; ++i)
        if (sixBit_[i][0] == colour[0] >> 2 && sixBit_[i][1] == colour[1] >> 2 && sixBit_[i][2] == colour[2] >> 2)
            return static_cast<int>(i);
    return 0;
}

int PaletteMatch::nearest(const Lab& colour) const
{
    int best = 1;
    double bestDistance = squaredDistance(colour, lab_[1]);
    for (std::size_t i = 2; i < 256; ++i) {
        const double d = squaredDistance(colour, lab_[i]);
        // Strictly less, so of equally near entries the lowest index wins and results repeat.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}
