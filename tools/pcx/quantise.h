// A picture of any colours turned into one of the game's palette indexes: each colour to the
// entry that shows it best, with or without dithering; index 0 only where it is meant to be
// see-through. And how far the colours moved on the way.
#pragma once

#include <cstdint>

#include "common/pcx_writer.h"
#include "pcx/palette_match.h"
#include "platform/png_file.h"

enum class Dither {
    None,       // each pixel its nearest entry: pixel art stays exact
    Ordered,    // an 8 x 8 Bayer pattern mixes neighbouring shades
    Diffusion,  // Floyd-Steinberg: each pixel's error is passed on to the next ones
};

struct SeeThrough {
    enum class Kind { None, Alpha, Colour };
    Kind kind = Kind::None;
    Rgb colour{};  // for Kind::Colour
};

// A colour is see-through when its alpha is below half.
inline constexpr std::uint8_t kAlphaSeeThrough = 128;

struct ColourMoves {
    int pixels = 0;
    int colours = 0;      // distinct colours of the source
    int exactPixels = 0;  // pixels whose colour the palette holds
    int seeThroughPixels = 0;
    int alphaIgnored = 0;  // see-through pixels drawn opaque, for want of --transparent
    double meanDistance = 0;  // of the opaque pixels, in OKLab hundredths
    double largestDistance = 0;
    int largestX = 0;
    int largestY = 0;
    Rgb largestFrom{};
    int largestTo = 0;  // the index it became
};

struct Quantised {
    IndexedPicture picture;
    ColourMoves moves;
};

Quantised quantise(const RgbaPicture& source, const PaletteMatch& palette, Dither dither, const SeeThrough& seeThrough);
