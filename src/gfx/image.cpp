// Image's lifetime: the pixel block is given back on freeImage and on destruction; what the blitter
// may know of the pixels once they are written.
#include "gfx/image.h"

#include <cstring>

#include "platform/far_heap.h"

void Image::freeImage()
{
    if (loaded == 1) {
        farFree(pixels);
        loaded = 0;
    }
    opaque = 0;
    narrowRows.clear();
}

void Image::notePixelsWritten()
{
    const auto count = static_cast<std::size_t>(std::int32_t{width} * height);
    opaque = loaded == 1 && count > 0 && std::memchr(pixels, 0, count) == nullptr ? 1 : 0;
    narrowRows.clear();
    if (loaded != 1 || width > kNarrowPictureWidth)
        return;
    narrowRows.resize(static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        PictureRow& row = narrowRows[static_cast<std::size_t>(y)];
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint8_t pixel = pixels[y * width + x];
            row.pixels |= std::uint64_t{pixel} << (8 * x);
            row.shown |= std::uint64_t{pixel != 0 ? 0xFFu : 0u} << (8 * x);
        }
    }
}
