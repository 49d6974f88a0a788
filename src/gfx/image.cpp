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
}

void Image::notePixelsWritten()
{
    const auto count = static_cast<std::size_t>(std::int32_t{width} * height);
    opaque = loaded == 1 && count > 0 && std::memchr(pixels, 0, count) == nullptr ? 1 : 0;
}
