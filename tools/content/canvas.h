// Drawing on an IndexedPicture: the few operations that the picture recipes share.
#pragma once

#include <cstdint>

#include "common/pcx_writer.h"
#include "content/content_palette.h"

IndexedPicture blankPicture(int width, int height, std::uint8_t fill);

std::uint8_t pixelAt(const IndexedPicture& picture, int x, int y);

// Writes one pixel; a place outside the picture is left alone, so shapes may overhang the edges.
void putPixel(IndexedPicture& picture, int x, int y, std::uint8_t colour);

void fillRect(IndexedPicture& picture, int x, int y, int width, int height, std::uint8_t colour);

// A one-pixel frame around the rectangle's edge: top and left in `light`, bottom and right in
// `dark`, as a raised surface lit from the top left (swap them for a recessed one).
void bevelFrame(IndexedPicture& picture, int x, int y, int width, int height, std::uint8_t light,
                std::uint8_t dark);

// The 4 x 4 ordered-dither threshold at (x, y), from 0 up to 15/16 plus half a step.
double ditherThreshold(int x, int y);

// v from 0 to 1 as a shade of the ramp between shades `low` and `high`, ordered-dithered so that
// a gradient over few shades still looks smooth.
std::uint8_t ditheredShade(const Ramp& ramp, double v, int x, int y, int low, int high);
std::uint8_t ditheredShade(const Ramp& ramp, double v, int x, int y);

// How many pixels of the picture have the index.
int countIndex(const IndexedPicture& picture, std::uint8_t index);
