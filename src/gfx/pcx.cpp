// The PCX reader: readPcxHeader reads and judges the header, loadPcx reads a file whole and
// decodePcx decodes its run-length pixel data; loadPcxPalette reads the colour table.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "gfx/image.h"
#include "gfx/palette.h"
#include "gfx/pcx_header.h"
#include "platform/dos_file.h"
#include "platform/far_heap.h"
#include "shell/load_failure.h"

namespace {

constexpr std::size_t kColourTableSize = 768;
constexpr std::uint8_t kRunMarker = 0xC0;
constexpr std::uint8_t kRunLengthMask = 0x3F;
constexpr std::int32_t kMaxPixels = 65535;
constexpr std::int32_t kLongestRun = 63;
constexpr std::int32_t kWord = 8;
constexpr bool kWordAtATime = std::endian::native == std::endian::little;

// Far more than a picture needs (320 x 200 takes under 130 KB even at worst); it keeps a stray
// huge file out of memory.
constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;

std::uint16_t word(std::span<const std::uint8_t> header, std::size_t offset)
{
    return static_cast<std::uint16_t>(header[offset] | (header[offset + 1] << 8));
}

constexpr std::uint8_t kRunOfOne = 0xC1;
constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFu;
constexpr std::uint64_t kRunsOfOne = 0x00C100C100C100C1u;

// The odd bytes of a word (the second, fourth, ...) side by side in its low four.
std::uint64_t oddBytes(std::uint64_t word)
{
    std::uint64_t x = (word >> 8) & kEvenBytes;
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFu;
    return (x | (x >> 16)) & 0x00000000FFFFFFFFu;
}

struct Progress {
    const std::uint8_t* in;
    std::int32_t stored;
};

// The quick path: the runs and stretches of plain bytes that lie within the row's pixels, for as
// long as the file and the block have room for wide stores; it stops at the first that does not.
// Its stores are wider than a short run or stretch: the bytes past one are stored again by what
// follows, as the picture fills in order up to its last pixel (with 255 if the file ends first).
Progress storeWithinRow(const std::uint8_t* in, const std::uint8_t* end, std::uint8_t* pixels, std::int32_t stored,
                        std::int32_t rowEnd, std::int32_t pixelCount)
{
    if (!kWordAtATime || end - in <= kWord || pixelCount < kLongestRun)
        return {in, stored};
    const std::uint8_t* const lastIn = end - (kWord + 1);  // a word, or a run's two bytes, to read
    const std::int32_t lastStored = pixelCount - kLongestRun;  // the widest store to make
    while (in <= lastIn && stored < rowEnd && stored <= lastStored) {
        if (in[0] == kRunOfOne && in[2] == kRunOfOne && stored + 4 <= rowEnd) {
            // Runs of one, as an encoder writes values of 192 and more: four at once when the
            // word holds them, their values every other byte.
            std::uint64_t word = 0;
            std::memcpy(&word, in, kWord);
            if ((word & kEvenBytes) == kRunsOfOne) {
                const auto values = static_cast<std::uint32_t>(oddBytes(word));
                std::memcpy(pixels + stored, &values, 4);
                in += kWord;
                stored += 4;
                continue;
            }
        }
        if ((*in & kRunMarker) == kRunMarker) {
            const std::int32_t length = *in & kRunLengthMask;
            if (stored + length > rowEnd)
                break;
            if (length <= kWord)
                std::memset(pixels + stored, in[1], kWord);
            else
                std::memset(pixels + stored, in[1], kLongestRun);
            in += 2;
            stored += length;
        } else {
            // Eight bytes at once, up to the first with both top bits set.
            std::uint64_t word = 0;
            std::memcpy(&word, in, kWord);
            const std::uint64_t runBytes = word & (word << 1) & 0x8080808080808080u;
            const std::int32_t plain = runBytes == 0 ? kWord : std::countr_zero(runBytes) / 8;
            const std::int32_t count = std::min(plain, rowEnd - stored);
            std::memcpy(pixels + stored, in, kWord);
            in += count;
            stored += count;
        }
    }
    return {in, stored};
}

// The run-length data into the picture's block. Runs fill the picture in row order and may cross
// rows; each row's surplus bytes are dropped, and whatever a run holds past the last pixel is not
// part of the picture.
void decodeRuns(std::span<const std::uint8_t> data, std::uint8_t* pixels, std::int32_t width, std::int32_t pixelCount,
                std::int32_t rowLength)
{
    const std::uint8_t* in = data.data();
    const std::uint8_t* const end = in + data.size();
    std::int32_t stored = 0;
    std::int32_t column = 0;  // the place in the current row, surplus included
    const auto advance = [&](std::int32_t count) {
        column += count;
        if (column == rowLength)
            column = 0;
    };
    while (stored < pixelCount) {
        if (column < width) {
            const Progress quick = storeWithinRow(in, end, pixels, stored, stored + width - column, pixelCount);
            in = quick.in;
            advance(quick.stored - stored);
            stored = quick.stored;
            if (stored == pixelCount)
                return;
        }
        // Bytes past the end of the file read as 255, as the original's unchecked reads did: a
        // run of 63 pixels of 255, and again, so the rest of the picture is 255.
        if (in == end) {
            std::memset(pixels + stored, 0xFF, static_cast<std::size_t>(pixelCount - stored));
            return;
        }
        const bool storing = column < width;
        const std::int32_t room = (storing ? width : rowLength) - column;  // to the end of this part of the row
        if ((*in & kRunMarker) != kRunMarker) {
            // A stretch of plain bytes, each a run of one pixel, up to the end of this part.
            const auto most = static_cast<std::int32_t>(std::min<std::ptrdiff_t>(room, end - in));
            std::int32_t count = 1;
            while (count < most && (in[count] & kRunMarker) != kRunMarker)
                ++count;
            if (storing) {
                std::memcpy(pixels + stored, in, static_cast<std::size_t>(count));
                stored += count;
            }
            in += count;
            advance(count);
            continue;
        }
        std::int32_t length = *in++ & kRunLengthMask;
        if (in == end)
            continue;  // its value is past the end too
        const std::uint8_t value = *in++;
        while (length > 0 && stored < pixelCount) {
            const bool inPicture = column < width;
            const std::int32_t count = std::min(length, (inPicture ? width : rowLength) - column);
            if (inPicture) {
                std::memset(pixels + stored, value, static_cast<std::size_t>(count));
                stored += count;
            }
            advance(count);
            length -= count;
        }
    }
}

}  // namespace

PcxHeader readPcxHeader(std::span<const std::uint8_t> fileStart)
{
    PcxHeader header;
    auto refuse = [&header](const std::string& problem) {
        header.refusal = "not a usable PCX picture: " + problem;
        return header;
    };
    if (fileStart.size() < kPcxHeaderSize)
        return refuse("shorter than its 128-byte header");

    header.bitsPerPixel = fileStart[3];
    header.width = static_cast<std::int16_t>(word(fileStart, 8) - word(fileStart, 4) + 1);
    header.height = static_cast<std::int16_t>(word(fileStart, 10) - word(fileStart, 6) + 1);
    header.planes = fileStart[65];
    const std::uint16_t bytesPerLine = word(fileStart, 66);

    // Headers the original would have decoded into nonsense, or out of its buffer, are refused.
    if (header.bitsPerPixel == 0)
        return refuse("bits per pixel 0");
    if (header.width <= 0)
        return refuse("width " + std::to_string(header.width));
    if (header.height <= 0)
        return refuse("height " + std::to_string(header.height));
    const std::int32_t pixelCount = std::int32_t{header.width} * header.height;
    if (pixelCount > kMaxPixels)
        return refuse(std::to_string(pixelCount) + " pixels, more than 65535");
    // Row surplus: 16-bit arithmetic and an unsigned division, as the original computed it.
    const auto bytesPerRow = static_cast<std::uint16_t>(
        static_cast<std::uint16_t>(header.planes * bytesPerLine * 8) / header.bitsPerPixel);
    if (bytesPerRow < header.width)
        return refuse("fewer bytes per row than its width");
    header.surplus = bytesPerRow - header.width;  // up to 65,534: never negative
    return header;
}

bool Image::loadPcx(const char* fileName)
{
    DosFile file;
    if (!file.open(fileName, "rb")) {
        noteLoadFailure(fileName, file.openFailure());
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!file.readToEnd(bytes, kMaxFileSize)) {
        noteLoadFailure(fileName, "cannot be read (a read error, or more than 64 MiB)");
        return false;
    }
    return decodePcx(bytes, fileName);
}

bool Image::decodePcx(std::span<const std::uint8_t> file, const char* fileName)
{
    const PcxHeader header = readPcxHeader(file);
    // A refused header leaves the picture held so far untouched.
    if (!header.refusal.empty()) {
        noteLoadFailure(fileName, header.refusal);
        return false;
    }
    const std::int32_t pixelCount = std::int32_t{header.width} * header.height;

    freeImage();
    width = header.width;
    height = header.height;
    pixels = static_cast<std::uint8_t*>(farAlloc(static_cast<std::size_t>(pixelCount)));
    if (pixels == nullptr) {
        noteLoadFailure(fileName, "out of memory");
        return false;
    }
    loaded = 1;
    decodeRuns(file.subspan(kPcxHeaderSize), pixels, width, pixelCount, std::int32_t{width} + header.surplus);
    return true;
}

bool Palette::loadPcxPalette(const char* fileName)
{
    DosFile file;
    if (!file.open(fileName, "rb")) {
        noteLoadFailure(fileName, file.openFailure());
        return false;
    }
    std::array<std::uint8_t, kColourTableSize> table{};
    if (!file.seekFromEnd(-static_cast<std::int32_t>(kColourTableSize)) || file.read(table) != kColourTableSize) {
        noteLoadFailure(fileName, "no 768-byte colour table at its end");
        return false;
    }
    for (std::size_t i = 0; i < kColourTableSize; ++i)
        rgb[i] = static_cast<std::uint8_t>(table[i] >> 2);
    return true;
}
