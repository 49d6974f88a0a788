// Drawing on an IndexedPicture: rectangles, frames and ordered dithering.
#include "content/canvas.h"

#include <algorithm>
#include <cmath>

// Pixels live row by row in one vector, so the place (x, y) is element y * width + x. The shapes
// build on one another: bevelFrame draws four fillRect strips, and fillRect writes through
// putPixel, so the clipping there covers them too. Dithering keeps no state, since the choice
// between two neighbouring shades rests only on the value and the pixel's position.
IndexedPicture blankPicture(int width, int height, std::uint8_t fill)
{
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), fill)};
}

std::uint8_t pixelAt(const IndexedPicture& picture, int x, int y)
{
    // Unlike putPixel this does no bounds check, so the caller must keep x and y inside the
    // picture.
    return picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
}

void putPixel(IndexedPicture& picture, int x, int y, std::uint8_t colour)
{
    if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
        picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = colour;
}

void fillRect(IndexedPicture& picture, int x, int y, int width, int height, std::uint8_t colour)
{
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i)
            putPixel(picture, i, j, colour);
}

void bevelFrame(IndexedPicture& picture, int x, int y, int width, int height, std::uint8_t light,
                std::uint8_t dark)
{
    fillRect(picture, x, y, width, 1, light);
    fillRect(picture, x, y, 1, height, light);
    // The dark strips come last and so own the top right and bottom left corners.
    fillRect(picture, x, y + height - 1, width, 1, dark);
    fillRect(picture, x + width - 1, y, 1, height, dark);
}

double ditherThreshold(int x, int y)
{
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The half step keeps thresholds between 1/32 and 31/32, so an exact shade (fraction 0) is
    // never raised.
    return (kBayer[y & 3][x & 3] + 0.5) / 16.0;
}

std::uint8_t ditheredShade(const Ramp& ramp, double v, int x, int y, int low, int high)
{
    // With v = 0.5 over shades 0 to 5, scaled is 2.5: the 8 cells of 16 with thresholds below 0.5
    // get shade 3, the others shade 2.
    const double scaled = std::clamp(v, 0.0, 1.0) * (high - low);
    int shade = low + static_cast<int>(std::floor(scaled));
    if (scaled - std::floor(scaled) > ditherThreshold(x, y))
        ++shade;
    return static_cast<std::uint8_t>(ramp.first + std::clamp(shade, low, high));
}

std::uint8_t ditheredShade(const Ramp& ramp, double v, int x, int y)
{
    return ditheredShade(ramp, v, x, y, 0, ramp.count - 1);
}

int countIndex(const IndexedPicture& picture, std::uint8_t index)
{
    return static_cast<int>(std::count(picture.pixels.begin(), picture.pixels.end(), index));
}
