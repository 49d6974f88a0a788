// The transparent blitter: every picture reaches the screen through Image::blit.
#include <bit>
#include <cstring>

#include "gfx/image.h"
#include "platform/video.h"

namespace {

constexpr std::int32_t kWord = 8;

constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7Fu;
constexpr std::uint64_t kTopBits = 0x8080808080808080u;
constexpr std::uint64_t kWholeWord = ~std::uint64_t{0};

// The bytes of `from` that are not 0 laid over `to`, eight at a time, for those of the `mask`'s
// bytes that are 0xFF; `to`'s other bytes are stored back as they were.
void layOverWord(const std::uint8_t* from, std::uint8_t* to, std::uint64_t mask)
{
    std::uint64_t source = 0;
    std::uint64_t target = 0;
    std::memcpy(&source, from, kWord);
    std::memcpy(&target, to, kWord);
    // A byte's top bit set when any of its bits is: its low seven carried into it, or its own.
    const std::uint64_t notZero = ((((source & kLowSevenBits) + kLowSevenBits) | source) & kTopBits) >> 7;
    const std::uint64_t shown = notZero * 0xFF & mask;
    target = (source & shown) | (target & ~shown);
    std::memcpy(to, &target, kWord);
}

// One row of a rectangle wholly inside the picture's block and the screen: a word at a time,
// then the pixels left one at a time.
void layOverRow(const std::uint8_t* from, std::uint8_t* to, std::int32_t w)
{
    std::int32_t j = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; j + kWord <= w; j += kWord)
            layOverWord(from + j, to + j, kWholeWord);
    for (; j < w; ++j)
        if (from[j] != 0)
            to[j] = from[j];
}

}  // namespace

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
        // Rows of a word or less (a ball, the background behind it) as one word each, masked to
        // the row: the word from the row's start where both blocks have room after it (every
        // row but perhaps the last), else the one that ends with the row where they have room
        // before it (a picture's own last row); a row with neither a pixel at a time.
        std::int32_t i = 0;
        if (std::endian::native == std::endian::little && w <= kWord) {
            const std::int32_t back = kWord - w;
            const std::uint64_t rowFromStart = kWholeWord >> (8 * back);
            const std::uint64_t rowToEnd = kWholeWord << (8 * back);
            const auto roomAfter = [&](std::int32_t r) {
                return source + r * width + kWord <= blockSize && destination + r * kScreenWidth + kWord <= kFramebufferSize;
            };
            const auto roomBefore = [&](std::int32_t r) {
                return source + r * width >= back && destination + r * kScreenWidth >= back;
            };
            const std::int32_t lastRow = h - 1;
            if (roomAfter(lastRow) || (lastRow > 0 && roomAfter(lastRow - 1) && roomBefore(lastRow))) {
                for (; i < lastRow; ++i, from += width, to += kScreenWidth)
                    layOverWord(from, to, rowFromStart);
                if (roomAfter(lastRow))
                    layOverWord(from, to, rowFromStart);
                else
                    layOverWord(from - back, to - back, rowToEnd);
                return;
            }
            for (; i < h; ++i, from += width, to += kScreenWidth) {
                if (roomAfter(i))
                    layOverWord(from, to, rowFromStart);
                else if (roomBefore(i))
                    layOverWord(from - back, to - back, rowToEnd);
                else
                    layOverRow(from, to, w);
            }
            return;
        }
        for (; i < h; ++i, from += width, to += kScreenWidth)
            layOverRow(from, to, w);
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
