// The PCX reader: loadPcx decodes the run-length pixel data, loadPcxPalette the colour table.
#include <array>
#include <cstdint>
#include <string>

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

std::uint16_t word(std::span<const std::uint8_t> header, std::size_t offset)
{
    return static_cast<std::uint16_t>(header[offset] | (header[offset + 1] << 8));
}

// Bytes past the end of the file read as 255, as the original's unchecked reads did.
std::uint8_t nextByte(DosFile& file, bool& ended)
{
    const int c = file.getChar();
    if (c == DosFile::kEndOfFile) {
        ended = true;
        return 0xFF;
    }
    return static_cast<std::uint8_t>(c);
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

    std::array<std::uint8_t, kPcxHeaderSize> start{};
    const PcxHeader header = readPcxHeader(std::span(start).first(file.read(start)));
    // A refused header leaves the picture held so far untouched.
    if (!header.refusal.empty()) {
        noteLoadFailure(fileName, header.refusal);
        return false;
    }
    const std::int32_t pixelCount = std::int32_t{header.width} * header.height;
    const std::int32_t surplus = header.surplus;

    freeImage();
    width = header.width;
    height = header.height;
    pixels = static_cast<std::uint8_t*>(farAlloc(static_cast<std::size_t>(pixelCount)));
    if (pixels == nullptr) {
        noteLoadFailure(fileName, "out of memory");
        return false;
    }
    loaded = 1;

    // Runs fill the picture in row order and may cross rows; each row's surplus bytes are
    // dropped, and whatever a run holds past the last pixel is not part of the picture.
    std::int32_t stored = 0;
    std::int32_t column = 0;  // place in the current row, surplus included
    const std::int32_t rowLength = std::int32_t{width} + surplus;
    bool ended = false;
    while (stored < pixelCount) {
        if (ended) {
            // From here on every run is 63 pixels of 255: the rest of the picture is 255.
            while (stored < pixelCount)
                pixels[stored++] = 0xFF;
            break;
        }
        const std::uint8_t b = nextByte(file, ended);
        std::int32_t runLength = 1;
        std::uint8_t value = b;
        if ((b & kRunMarker) == kRunMarker) {
            runLength = b & kRunLengthMask;
            value = nextByte(file, ended);
        }
        while (runLength > 0 && stored < pixelCount) {
            if (column < width) {
                pixels[stored++] = value;
                ++column;
                --runLength;
            } else {
                const std::int32_t skipped = std::min(runLength, rowLength - column);
                column += skipped;
                runLength -= skipped;
            }
            if (column == rowLength)
                column = 0;
        }
    }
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
