// brickfall-pcx's work: a PNG written as an 8-bit PCX in the game's palette, or a PCX written as
// a PNG the way the game shows it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pcx/quantise.h"

struct Palette;

struct ConversionOptions {
    std::string palette;  // the picture whose colour table is the palette; empty: the game's own
    Dither dither = Dither::None;
    SeeThrough seeThrough;
    bool check = false;  // print how far the colours moved
};

// Converts `in` into `out`, the direction given by what `in` is; both are paths of the host, and
// the game's palette is data\STATUS.PCX of the game directory in use. Returns the exit status: 0
// when `out` was written; 1 with one line on standard error naming the file and the problem.
int convertPicture(const std::string& in, const std::string& out, const ConversionOptions& options);

// A PNG picture in the game's palette, as PCX bytes, and how far its colours moved.
struct PngAsPcx {
    std::vector<std::uint8_t> pcx;
    ColourMoves moves;
    std::string report;  // "64000 pixels of 12 colours, 98% of the pixels in the palette as they are; ..."
};

// Reads the PNG from `png` and turns it into the game's palette. False, with `problem` saying why,
// when it is no PNG the game could take.
bool pngAsPcx(std::FILE* png, const Palette& gamePalette, const ConversionOptions& options, PngAsPcx& result,
              std::string& problem);

// "64000 pixels of 12 colours, ...": what --check prints of a conversion, after the file's name.
std::string colourReport(const ColourMoves& moves, const PaletteMatch& palette);
