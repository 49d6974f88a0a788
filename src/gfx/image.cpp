// Image's lifetime: the pixel block is given back on freeImage and on destruction.
#include "gfx/image.h"

#include "platform/far_heap.h"

void Image::freeImage()
{
    if (loaded == 1) {
        farFree(pixels);
        loaded = 0;
    }
}
