// The transparent blitter: every picture reaches the screen through Image::blit.
#include <bit>
#include <cstring>

#include "gfx/image.h"
#include "platform/video.h"

namespace {

constexpr std::int32_t kWord = 8;
// Words are laid over the screen only where byte k of a word is the k-th byte in memory.
constexpr bool kWordsInMemoryOrder = std::endian::native == std::endian::little;

constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7Fu;
constexpr std::uint64_t kTopBits = 0x8080808080808080u;
constexpr std::uint64_t kWholeWord = ~std::uint64_t{0};

std::uint64_t loadWord(const std::uint8_t* from)
{
    std::uint64_t word = 0;
    std::memcpy(&word, from, kWord);
    return word;
}

// 0xFF in the first `w` bytes of a word (1 <= w <= 8), 0 in the others.
std::uint64_t firstBytes(std::int32_t w) { return kWholeWord >> (8 * (kWord - w)); }

// 0xFF in every byte of `word` that is not 0.
std::uint64_t notZeroBytes(std::uint64_t word)
{
    // A byte's top bit set when any of its bits is: its low seven carried into it, or its own.
    return (((((word & kLowSevenBits) + kLowSevenBits) | word) & kTopBits) >> 7) * 0xFF;
}

// The bytes of `word` laid over the eight at `to` where `shown` has 0xFF; the others are stored
// back as they were.
void layOverWord(std::uint64_t word, std::uint64_t shown, std::uint8_t* to)
{
    const std::uint64_t target = (word & shown) | (loadWord(to) & ~shown);
    std::memcpy(to, &target, kWord);
}

// The bytes of the word at `from` that are not 0 laid over `to`, for those of `mask`'s bytes
// that are 0xFF.
void layOverBytes(const std::uint8_t* from, std::uint8_t* to, std::uint64_t mask)
{
    const std::uint64_t word = loadWord(from);
    layOverWord(word, mask & notZeroBytes(word), to);
}

// One row of a picture with holes: a word at a time, then the pixels left one at a time.
void layOverRow(const std::uint8_t* from, std::uint8_t* to, std::int32_t w)
{
    std::int32_t j = 0;
    if constexpr (kWordsInMemoryOrder)
        for (; j + kWord <= w; j += kWord)
            layOverBytes(from + j, to + j, kWholeWord);
    for (; j < w; ++j)
        if (from[j] != 0)
            to[j] = from[j];
}

// The rows of a picture without holes, a row at a time.
[[gnu::noinline]] void copyWideRows(const std::uint8_t* from, std::uint8_t* to, std::int32_t width, std::int32_t w,
                                    std::int32_t h)
{
    for (std::int32_t i = 0; i < h; ++i, from += width, to += kScreenWidth)
        std::memcpy(to, from, static_cast<std::size_t>(w));
}

// The rows of a picture without holes: a ball's width as two overlapping moves of four bytes.
void copyRows(const std::uint8_t* from, std::uint8_t* to, std::int32_t width, std::int32_t w, std::int32_t h)
{
    if (w < 4 || w > kWord) {
        copyWideRows(from, to, width, w, h);
        return;
    }
    const std::int32_t last = w - 4;
    for (std::int32_t i = 0; i < h; ++i, from += width, to += kScreenWidth) {
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        std::memcpy(&start, from, 4);
        std::memcpy(&end, from + last, 4);
        std::memcpy(to, &start, 4);
        std::memcpy(to + last, &end, 4);
    }
}

// The rows of a picture at most a word wide (the ball), from its rows as words: `w` pixels of
// each from column `srcX`, which ends within the row.
void layOverPictureRows(const PictureRow* rows, std::int32_t srcX, std::uint8_t* to, std::int32_t w, std::int32_t h)
{
    const std::int32_t shift = 8 * srcX;
    const std::uint64_t inRectangle = firstBytes(w);
    for (const PictureRow* const end = rows + h; rows != end; ++rows, to += kScreenWidth)
        layOverWord(rows->pixels >> shift, (rows->shown >> shift) & inRectangle, to);
}

// Whether the w x h rectangle at `source` of a block of `blockSize` bytes (rows `width` apart)
// and at `destination` on the screen lies wholly inside both.
bool insideBothBlocks(std::int32_t width, std::int32_t blockSize, std::int32_t source, std::int32_t destination,
                      std::int32_t w, std::int32_t h)
{
    return source + (h - 1) * width + w <= blockSize && destination >= 0 &&
           destination + (h - 1) * kScreenWidth + w <= kFramebufferSize;
}

// A rectangle of a picture's block (of `blockSize` bytes, rows `width` apart) from `source` to
// `destination` on the screen.
struct Placement {
    const std::uint8_t* pixels;
    std::uint8_t* screen;
    std::int32_t width, blockSize, source, destination, w, h;

    bool whollyInside() const { return insideBothBlocks(width, blockSize, source, destination, w, h); }
    bool roomAfter(std::int32_t r) const
    {
        return source + r * width + kWord <= blockSize && destination + r * kScreenWidth + kWord <= kFramebufferSize;
    }
    bool roomBefore(std::int32_t r, std::int32_t back) const
    {
        return source + r * width >= back && destination + r * kScreenWidth >= back;
    }
};

// A rectangle of a picture with holes wholly inside both blocks: rows of a word or less as one
// word each, taken from the row's start where both blocks have room after it, else as the one
// that ends with the row where they have room before it, else a pixel at a time.
void layOverInside(const Placement& p)
{
    const std::uint8_t* from = p.pixels + p.source;
    std::uint8_t* to = p.screen + p.destination;
    if (!kWordsInMemoryOrder || p.w > kWord) {
        for (std::int32_t i = 0; i < p.h; ++i, from += p.width, to += kScreenWidth)
            layOverRow(from, to, p.w);
        return;
    }
    const std::int32_t back = kWord - p.w;
    const std::uint64_t rowFromStart = firstBytes(p.w);
    const std::uint64_t rowToEnd = kWholeWord << (8 * back);
    for (std::int32_t i = 0; i < p.h; ++i, from += p.width, to += kScreenWidth) {
        if (p.roomAfter(i))
            layOverBytes(from, to, rowFromStart);
        else if (p.roomBefore(i, back))
            layOverBytes(from - back, to - back, rowToEnd);
        else
            layOverRow(from, to, p.w);
    }
}

// A rectangle that reaches past the picture's block or the screen: only the bytes outside are
// left out.
void layOverClipped(const Placement& p)
{
    for (std::int32_t i = 0; i < p.h; ++i) {
        for (std::int32_t j = 0; j < p.w; ++j) {
            const std::int32_t from = p.source + i * p.width + j;
            const std::int32_t to = p.destination + i * kScreenWidth + j;
            if (from >= p.blockSize || to < 0 || to >= kFramebufferSize)
                continue;
            if (p.pixels[from] != 0)
                p.screen[static_cast<std::size_t>(to)] = p.pixels[from];
        }
    }
}

// Any rectangle that the quick ways of blitToScreen do not take.
[[gnu::noinline]] void layOverAnywhere(const Image& image, std::uint8_t* screen, std::int32_t source,
                                       std::int32_t destination, std::int32_t w, std::int32_t h)
{
    const std::int32_t blockSize = image.loaded ? std::int32_t{image.width} * image.height : 0;
    const Placement placement{image.pixels, screen, image.width, blockSize, source, destination, w, h};
    // Wholly inside, an opaque picture has been copied already.
    if (placement.whollyInside())
        layOverInside(placement);
    else
        layOverClipped(placement);
}

}  // namespace

bool Image::inRange(std::int16_t value, std::int16_t low, std::int16_t high)
{
    return low <= value && value <= high;
}

namespace {

// Image::blit's steps once the screen is known to be watched: within Image::blit and
// Image::drawImage, so that each of the ball's blits makes one call.
[[gnu::always_inline]] inline void blitToScreen(const Image& image, std::int16_t srcX, std::int16_t srcY,
                                                std::int16_t dstX, std::int16_t dstY, std::int16_t w, std::int16_t h)
{
    const std::int16_t width = image.width;
    const std::int16_t height = image.height;
    const auto inRange = &Image::inRange;
    if (!inRange(w, 0, width) || !inRange(h, 0, height) || !inRange(srcX, 0, width) ||
        !inRange(srcY, 0, height) || !inRange(w, 0, kScreenWidth) || !inRange(h, 0, kScreenHeight))
        return;

    if (w == 0 || h == 0)
        return;
    // Addresses run on past the end of a row into the next one, as on the original: the part of a
    // ball beyond column 319 shows at the left edge, one row lower.
    const std::int32_t source = srcY * width + srcX;
    // Every rectangle lands one row lower than asked, which is why the status bar, placed at 199
    // minus its height, ends on the last screen row.
    const std::int32_t destination = (dstY + 1) * kScreenWidth + dstX;
    const std::int32_t lastDestination = destination + (h - 1) * kScreenWidth;
    // The rows the rectangle reaches, the part wrapped past column 319 included: nothing else can
    // change, so a host that shows the screen looks only there.
    std::uint8_t* screen =
        videoFramebufferRows(destination / kScreenWidth, (lastDestination + w - 1) / kScreenWidth).data();
    // The ball, at every tick: its rows as words, where the rectangle lies within the picture's
    // rows and a word fits on the screen after its last row.
    if (kWordsInMemoryOrder && !image.narrowRows.empty() && srcX + w <= width && srcY + h <= height &&
        destination >= 0 && lastDestination + kWord <= kFramebufferSize) {
        layOverPictureRows(&image.narrowRows[static_cast<std::size_t>(srcY)], srcX, screen + destination, w, h);
        return;
    }
    // The background behind it: nothing to leave out (an opaque picture is a loaded one), and
    // wholly inside both blocks.
    if (image.opaque != 0 && insideBothBlocks(width, std::int32_t{width} * height, source, destination, w, h)) {
        copyRows(image.pixels + source, screen + destination, width, w, h);
        return;
    }
    layOverAnywhere(image, screen, source, destination, w, h);
}

}  // namespace

// Out of line, as it holds all of blitToScreen: Image::drawImagePart calls it rather than a copy.
[[gnu::noinline]] void Image::blit(std::int16_t srcX, std::int16_t srcY, std::int16_t dstX, std::int16_t dstY,
                                   std::int16_t w, std::int16_t h) const
{
    // A screen that nobody will see is left as it is: the game never reads it back.
    if (videoFramebufferWatched())
        blitToScreen(*this, srcX, srcY, dstX, dstY, w, h);
}

void Image::drawImagePart(std::int16_t dstX, std::int16_t dstY, std::int16_t w, std::int16_t h) const
{
    blit(0, 0, dstX, dstY, w, h);
}

void Image::drawImage(std::int16_t dstX, std::int16_t dstY) const
{
    // The ball at every tick: Image::blit's steps with the whole picture known here, which
    // leaves out the tests that a whole picture passes.
    if (videoFramebufferWatched())
        blitToScreen(*this, 0, 0, dstX, dstY, width, height);
}

void clearScreen(std::uint8_t colour)
{
    if (!videoFramebufferWatched())
        return;
    for (std::uint8_t& pixel : videoFramebuffer())
        pixel = colour;
}
