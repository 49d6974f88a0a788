// The PCX decoder's quick path. It exists for speed alone: the byte-at-a-time decoder beside it in
// pcx.cpp says what the format means and finishes every row; this one takes a word of the file at
// a time, so that a picture loads several times faster than a plain loop would load it whatever
// kind of picture it is (plain bytes, runs of one or two, long runs, or a mix of all).
#include "gfx/pcx_quick_rows.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::uint8_t kRunLengthMask = 0x3F;
constexpr std::int32_t kLongestRun = 63;
constexpr std::int32_t kWord = 8;
constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFu;
constexpr std::uint64_t kEveryByte = 0x0101010101010101u;

// The odd bytes of a word (the second, fourth, ...) side by side in its low four.
std::uint64_t oddBytes(std::uint64_t word)
{
    std::uint64_t x = (word >> 8) & kEvenBytes;
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFu;
    return (x | (x >> 16)) & 0x00000000FFFFFFFFu;
}

// Each of the low four bytes of a word twice over, in eight.
std::uint64_t doubledBytes(std::uint64_t four)
{
    std::uint64_t x = (four | (four << 16)) & 0x0000FFFF0000FFFFu;
    x = (x | (x << 8)) & kEvenBytes;
    return x | (x << 8);
}

}  // namespace

// Stores are wider than most runs: the bytes past one are stored again by what follows, as the
// picture fills in order up to its last pixel (with 255 if the file ends first).
PcxProgress decodeWithinRowQuickly(const std::uint8_t* in, const std::uint8_t* end, std::uint8_t* pixels,
                                   std::int32_t stored, std::int32_t rowEnd, std::int32_t pixelCount)
{
    if (std::endian::native != std::endian::little || end - in < kWord || pixelCount < kLongestRun)
        return {in, stored};
    const std::uint8_t* const lastIn = end - kWord;
    const std::int32_t lastStored = pixelCount - kLongestRun;
    while (in <= lastIn && stored < rowEnd && stored <= lastStored) {
        std::uint64_t word = 0;
        std::memcpy(&word, in, kWord);
        // Words that a branch learns soon, as a picture is mostly made of one kind: eight plain
        // bytes, four runs of one (what an encoder writes for values of 192 and more), four runs
        // of two.
        if ((word & (word << 1) & 0x8080808080808080u) == 0 && stored + kWord <= rowEnd) {
            std::memcpy(pixels + stored, &word, kWord);
            in += kWord;
            stored += kWord;
            continue;
        }
        const std::uint64_t markers = word & kEvenBytes;
        if (markers == 0xC1 * 0x0001000100010001u && stored + 4 <= rowEnd) {
            const std::uint64_t four = oddBytes(word);
            std::memcpy(pixels + stored, &four, kWord);
            in += kWord;
            stored += 4;
            continue;
        }
        if (markers == 0xC2 * 0x0001000100010001u && stored + kWord <= rowEnd) {
            const std::uint64_t eight = doubledBytes(oddBytes(word));
            std::memcpy(pixels + stored, &eight, kWord);
            in += kWord;
            stored += kWord;
            continue;
        }
        // Else one run or plain byte, worked out without a branch, as in a picture of many
        // colours they come in no order a branch could learn: a run's marker is a byte of 0xC0
        // and more, its value the byte after it, and a plain byte a run of one of itself.
        const std::int32_t code = in[0];
        const std::int32_t run = (code + 0x40) >> 8;
        const std::int32_t length = 1 + run * ((code & kRunLengthMask) - 1);
        const std::uint8_t value = in[run];
        if (stored + length > rowEnd)
            break;
        if (length <= kWord) {
            const std::uint64_t same = value * kEveryByte;
            std::memcpy(pixels + stored, &same, kWord);
        } else {
            std::memset(pixels + stored, value, kLongestRun);
        }
        in += 1 + run;
        stored += length;
    }
    return {in, stored};
}

