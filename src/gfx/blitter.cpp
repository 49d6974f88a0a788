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

    const auto screen = videoFramebuffer();
    const std::int32_t blockSize = loaded ? std::int32_t{width} * height : 0;
    for (std::int32_t i = 0; i < h; ++i) {
        for (std::int32_t j = 0; j < w; ++j) {
            // Addresses run on past the end of a row into the next one, as on the original: the
            // part of a ball beyond column 319 shows at the left edge, one row lower. Only bytes
            // outside the picture's block or the screen are left out.
            const std::int32_t source = (srcY + i) * width + srcX + j;
            if (source >= blockSize)
                continue;
            const std::uint8_t pixel = pixels[source];
            if (pixel == 0)
                continue;
            // Every rectangle lands one row lower than asked, which is why the status bar,
            // placed at 199 minus its height, ends on the last screen row.
            const std::int32_t destination = (dstY + 1 + i) * kScreenWidth + dstX + j;
            if (destination < 0 || destination >= kFramebufferSize)
                continue;
            screen[static_cast<std::size_t>(destination)] = pixel;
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
