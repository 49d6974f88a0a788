// The transparent blitter: every picture reaches the screen through Image::blit.
#include "gfx/image.h"
#include "platform/video.h"

bool Image::inRange(std::int16_t value, std::int16_t low, std::int16_t high)
{
    return low <= value && value <= high;
}

void Image::blit(std::int16_t srcX, std::int16_t srcY, std::int16_t dstX, std::int16_t dstY, std::int16_t w,
                 std::int16_t h) const
{
    if (!inRange(w, 0, width) || !inRange(h, 0, height) || !inRange(srcX, 0, width) ||
        !inRange(srcY, 0, height) || !inRange(w, 0, kScreenWidth) || !inRange(h, 0, kScreenHeight))
        return;

    if (w == 0 || h == 0)
        return;
    const auto screen = videoFramebuffer();
    const std::int32_t blockSize = loaded ? std::int32_t{width} * height : 0;
    // Addresses run on past the end of a row into the next one, as on the original: the part of a
    // ball beyond column 319 shows at the left edge, one row lower.
    const std::int32_t source = srcY * width + srcX;
    // Every rectangle lands one row lower than asked, which is why the status bar, placed at 199
    // minus its height, ends on the last screen row.
    const std::int32_t destination = (dstY + 1) * kScreenWidth + dstX;

    if (source + (h - 1) * width + w <= blockSize && destination >= 0 &&
        destination + (h - 1) * kScreenWidth + w <= kFramebufferSize) {
        // All of it inside the picture's block and the screen, as nearly every rectangle is.
        const std::uint8_t* from = pixels + source;
        std::uint8_t* to = screen.data() + destination;
        for (std::int32_t i = 0; i < h; ++i, from += width, to += kScreenWidth)
            for (std::int32_t j = 0; j < w; ++j)
                if (from[j] != 0)
                    to[j] = from[j];
        return;
    }
    // Only the bytes outside the picture's block or the screen are left out.
    for (std::int32_t i = 0; i < h; ++i) {
        for (std::int32_t j = 0; j < w; ++j) {
            const std::int32_t from = source + i * width + j;
            const std::int32_t to = destination + i * kScreenWidth + j;
            if (from >= blockSize || to < 0 || to >= kFramebufferSize)
                continue;
            if (pixels[from] != 0)
                screen[static_cast<std::size_t>(to)] = pixels[from];
        }
    }
}

void Image::drawImagePart(std::int16_t dstX, std::int16_t dstY, std::int16_t w, std::int16_t h) const
{
    blit(0, 0, dstX, dstY, w, h);
}

void Image::drawImage(std::int16_t dstX, std::int16_t dstY) const { blit(0, 0, dstX, dstY, width, height); }

void clearScreen(std::uint8_t colour)
{
    for (std::uint8_t& pixel : videoFramebuffer())
        pixel = colour;
}
