// brickfall-pcx's work: a PNG written as an 8-bit PCX in the game's palette, or a PCX written as
// a PNG the way the game shows it.
#pragma once

#include <string>

#include "pcx/quantise.h"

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
