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
// bytes that are 0xFF; `to`'s other bytes are stored back as they were. A picture known to hold
// no 0 (kOpaque) shows every byte, so its bytes are not looked at.
template <bool kOpaque>
void layOverWord(const std::uint8_t* from, std::uint8_t* to, std::uint64_t mask)
{
    std::uint64_t source = 0;
    std::uint64_t target = 0;
    std::memcpy(&source, from, kWord);
    std::memcpy(&target, to, kWord);
    std::uint64_t shown = mask;
    if constexpr (!kOpaque) {
        // A byte's top bit set when any of its bits is: its low seven carried into it, or its own.
        const std::uint64_t notZero = ((((source & kLowSevenBits) + kLowSevenBits) | source) & kTopBits) >> 7;
        shown &= notZero * 0xFF;
    }
    target = (source & shown) | (target & ~shown);
    std::memcpy(to, &target, kWord);
}

// One row of a rectangle wholly inside the picture's block and the screen: a word at a time,
// then the pixels left one at a time.
template <bool kOpaque>
void layOverRow(const std::uint8_t* from, std::uint8_t* to, std::int32_t w)
{
    if constexpr (kOpaque) {
        std::memcpy(to, from, static_cast<std::size_t>(w));
        return;
    }
    std::int32_t j = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; j + kWord <= w; j += kWord)
            layOverWord<false>(from + j, to + j, kWholeWord);
    for (; j < w; ++j)
        if (from[j] != 0)
            to[j] = from[j];
}

// A rectangle of a picture's block (of `blockSize` bytes, rows `width` apart) from `source` to
// `destination` on the screen.
struct Placement {
    const std::uint8_t* pixels;
    std::uint8_t* screen;
    std::int32_t width, blockSize, source, destination, w, h;

    bool roomAfter(std::int32_t r) const
    {
        return source + r * width + kWord <= blockSize && destination + r * kScreenWidth + kWord <= kFramebufferSize;
    }
    bool roomBefore(std::int32_t r, std::int32_t back) const
    {
        return source + r * width >= back && destination + r * kScreenWidth >= back;
    }
};

// Rows of a word or less (a ball, the background behind it) as one word each, masked to the row:
// the word from the row's start, and for the last row, when `lastFromEnd`, the one that ends
// with it (a picture's own last row has no room after it).
template <bool kOpaque>
void layOverNarrow(const std::uint8_t* from, std::uint8_t* to, std::int32_t width, std::int32_t w, std::int32_t h,
                   bool lastFromEnd)
{
    const std::int32_t back = kWord - w;
    const std::uint64_t rowFromStart = kWholeWord >> (8 * back);
    for (std::int32_t i = 1; i < h; ++i, from += width, to += kScreenWidth)
        layOverWord<kOpaque>(from, to, rowFromStart);
    if (lastFromEnd)
        layOverWord<kOpaque>(from - back, to - back, kWholeWord << (8 * back));
    else
        layOverWord<kOpaque>(from, to, rowFromStart);
}

// Any rectangle that the narrow rows do not take: wholly inside both blocks a row at a time,
// else only the bytes outside the picture's block or the screen left out.
template <bool kOpaque>
[[gnu::noinline]] void layOverAnywhere(const Placement& p)
{
    const std::int32_t w = p.w;
    const std::int32_t h = p.h;
    const std::int32_t width = p.width;
    if (p.source + (h - 1) * width + w <= p.blockSize && p.destination >= 0 &&
        p.destination + (h - 1) * kScreenWidth + w <= kFramebufferSize) {
        const std::uint8_t* from = p.pixels + p.source;
        std::uint8_t* to = p.screen + p.destination;
        if (std::endian::native == std::endian::little && w <= kWord) {
            // A word from the row's start where both blocks have room after it, else the one
            // that ends with the row where they have room before it, else a pixel at a time.
            const std::int32_t back = kWord - w;
            const std::uint64_t rowFromStart = kWholeWord >> (8 * back);
            const std::uint64_t rowToEnd = kWholeWord << (8 * back);
            for (std::int32_t i = 0; i < h; ++i, from += width, to += kScreenWidth) {
                if (p.roomAfter(i))
                    layOverWord<kOpaque>(from, to, rowFromStart);
                else if (p.roomBefore(i, back))
                    layOverWord<kOpaque>(from - back, to - back, rowToEnd);
                else
                    layOverRow<kOpaque>(from, to, w);
            }
            return;
        }
        for (std::int32_t i = 0; i < h; ++i, from += width, to += kScreenWidth)
            layOverRow<kOpaque>(from, to, w);
        return;
    }
    for (std::int32_t i = 0; i < h; ++i) {
        for (std::int32_t j = 0; j < w; ++j) {
            const std::int32_t from = p.source + i * width + j;
            const std::int32_t to = p.destination + i * kScreenWidth + j;
            if (from >= p.blockSize || to < 0 || to >= kFramebufferSize)
                continue;
            if (p.pixels[from] != 0)
                p.screen[static_cast<std::size_t>(to)] = p.pixels[from];
        }
    }
}

}  // namespace

bool Image::inRange(std::int16_t value, std::int16_t low, std::int16_t high)
{
    return low <= value && value <= high;
}

namespace {

// Image::blit once the screen is known to be watched: out of line, so that a blit to a screen
// nobody watches costs no more than the question.
[[gnu::noinline]] void blitToScreen(const Image& image, std::int16_t srcX, std::int16_t srcY, std::int16_t dstX,
                                    std::int16_t dstY, std::int16_t w, std::int16_t h)
{
    const std::int16_t width = image.width;
    const std::int16_t height = image.height;
    const std::uint8_t* const pixels = image.pixels;
    const std::uint8_t opaque = image.opaque;
    const auto inRange = &Image::inRange;
    if (!inRange(w, 0, width) || !inRange(h, 0, height) || !inRange(srcX, 0, width) ||
        !inRange(srcY, 0, height) || !inRange(w, 0, kScreenWidth) || !inRange(h, 0, kScreenHeight))
        return;

    if (w == 0 || h == 0)
        return;
    const auto screen = videoFramebuffer();
    const std::int32_t blockSize = image.loaded ? std::int32_t{width} * height : 0;
    // Addresses run on past the end of a row into the next one, as on the original: the part of a
    // ball beyond column 319 shows at the left edge, one row lower.
    const std::int32_t source = srcY * width + srcX;
    // Every rectangle lands one row lower than asked, which is why the status bar, placed at 199
    // minus its height, ends on the last screen row.
    const std::int32_t destination = (dstY + 1) * kScreenWidth + dstX;

    // The ball and the background behind it, at every tick: at most a word wide and wholly
    // inside both blocks, every row but perhaps the last with room for a word after it.
    if (std::endian::native == std::endian::little && w <= kWord && destination >= 0) {
        const std::int32_t lastSource = source + (h - 1) * width;
        const std::int32_t lastDestination = destination + (h - 1) * kScreenWidth;
        const bool lastFromStart = lastSource + kWord <= blockSize;
        if (lastDestination + kWord <= kFramebufferSize &&
            (lastFromStart || (h > 1 && lastSource + w <= blockSize && lastSource - width + kWord <= blockSize &&
                               lastSource >= kWord - w))) {
            const std::uint8_t* from = pixels + source;
            std::uint8_t* to = screen.data() + destination;
            if (opaque != 0)
                layOverNarrow<true>(from, to, width, w, h, !lastFromStart);
            else
                layOverNarrow<false>(from, to, width, w, h, !lastFromStart);
            return;
        }
    }
    const Placement placement{pixels, screen.data(), width, blockSize, source, destination, w, h};
    if (opaque != 0)
        layOverAnywhere<true>(placement);
    else
        layOverAnywhere<false>(placement);
}

}  // namespace

void Image::blit(std::int16_t srcX, std::int16_t srcY, std::int16_t dstX, std::int16_t dstY, std::int16_t w,
                 std::int16_t h) const
{
    // A screen that nobody will see is left as it is: the game never reads it back.
    if (videoFramebufferWatched())
        blitToScreen(*this, srcX, srcY, dstX, dstY, w, h);
}

void Image::drawImagePart(std::int16_t dstX, std::int16_t dstY, std::int16_t w, std::int16_t h) const
{
    blit(0, 0, dstX, dstY, w, h);
}

void Image::drawImage(std::int16_t dstX, std::int16_t dstY) const { blit(0, 0, dstX, dstY, width, height); }

void clearScreen(std::uint8_t colour)
{
    if (!videoFramebufferWatched())
        return;
    for (std::uint8_t& pixel : videoFramebuffer())
        pixel = colour;
}
