// The PCX reader: loadPcx reads a file whole and decodePcx decodes its run-length pixel data;
// loadPcxPalette reads the colour table.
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
#include "platform/dos_file.h"
#include "platform/far_heap.h"
#include "shell/load_failure.h"

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kColourTableSize = 768;
constexpr std::uint8_t kRunMarker = 0xC0;
constexpr std::uint8_t kRunLengthMask = 0x3F;
constexpr std::int32_t kMaxPixels = 65535;
constexpr std::int32_t kLongestRun = 63;
constexpr std::size_t kWord = 8;
constexpr bool kWordAtATime = std::endian::native == std::endian::little;

// No picture of at most 65,535 pixels comes near this; it keeps a stray huge file out of memory.
constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;

std::uint16_t word(std::span<const std::uint8_t> header, std::size_t offset)
{
    return static_cast<std::uint16_t>(header[offset] | (header[offset + 1] << 8));
}

bool refuse(const char* fileName, const std::string& problem)
{
    noteLoadFailure(fileName, "not a usable PCX picture: " + problem);
    return false;
}

// The run-length data into the picture's block. Runs fill the picture in row order and may cross
// rows; each row's surplus bytes are dropped, and whatever a run holds past the last pixel is not
// part of the picture.
//
// The quick paths store a fixed number of bytes, more than a short run or stretch needs: the bytes
// past it are stored again by what follows, since the picture is filled in order up to its last
// pixel (with 255 when the file ends first), and they never pass the end of the block.
class RunDecoder {
public:
    RunDecoder(std::uint8_t* pixels, std::int32_t width, std::int32_t pixelCount, std::int32_t rowLength)
        : pixels_(pixels), width_(width), pixelCount_(pixelCount), rowLength_(rowLength)
    {
    }

    void decode(std::span<const std::uint8_t> data)
    {
        const std::uint8_t* in = data.data();
        const std::uint8_t* const end = in + data.size();
        while (stored_ < pixelCount_) {
            // Bytes past the end of the file read as 255, as the original's unchecked reads did:
            // a run of 63 pixels of 255, and again, so the rest of the picture is 255.
            if (in == end) {
                std::memset(pixels_ + stored_, 0xFF, static_cast<std::size_t>(pixelCount_ - stored_));
                return;
            }
            if ((*in & kRunMarker) != kRunMarker) {
                in += literals(in, end);
                continue;
            }
            const std::int32_t runLength = *in++ & kRunLengthMask;
            if (in == end)
                continue;  // its value is past the end too
            run(runLength, *in++);
        }
    }

private:
    // A stretch of bytes below 192, each a run of one pixel, up to the end of the row's part (the
    // picture's pixels or the surplus) that the next one falls in. Returns how many it took.
    std::size_t literals(const std::uint8_t* in, const std::uint8_t* end)
    {
        const bool inPicture = column_ < width_;
        const auto room = static_cast<std::size_t>((inPicture ? width_ : rowLength_) - column_);
        const std::size_t most = std::min(room, static_cast<std::size_t>(end - in));
        std::size_t count = 1;
        if (kWordAtATime && inPicture && most >= kWord && stored_ + std::int32_t{kWord} <= pixelCount_) {
            // Eight bytes at once, up to the first with both top bits set.
            std::uint64_t word = 0;
            std::memcpy(&word, in, kWord);
            const std::uint64_t runBytes = word & (word << 1) & 0x8080808080808080u;
            count = runBytes == 0 ? kWord : static_cast<std::size_t>(std::countr_zero(runBytes) / 8);
            std::memcpy(pixels_ + stored_, in, kWord);
        } else {
            while (count < most && (in[count] & kRunMarker) != kRunMarker)
                ++count;
            if (inPicture)
                std::memcpy(pixels_ + stored_, in, count);
        }
        if (inPicture)
            stored_ += static_cast<std::int32_t>(count);
        advance(static_cast<std::int32_t>(count));
        return count;
    }

    void run(std::int32_t length, std::uint8_t value)
    {
        // Most runs lie within the row's pixels: one store of the longest run covers them.
        if (column_ + length <= width_ && stored_ + kLongestRun <= pixelCount_) {
            std::memset(pixels_ + stored_, value, kLongestRun);
            stored_ += length;
            advance(length);
            return;
        }
        while (length > 0 && stored_ < pixelCount_) {
            const bool inPicture = column_ < width_;
            const std::int32_t count = std::min(length, (inPicture ? width_ : rowLength_) - column_);
            if (inPicture) {
                std::memset(pixels_ + stored_, value, static_cast<std::size_t>(count));
                stored_ += count;
            }
            advance(count);
            length -= count;
        }
    }

    void advance(std::int32_t count)
    {
        column_ += count;
        if (column_ == rowLength_)
            column_ = 0;
    }

    std::uint8_t* const pixels_;
    const std::int32_t width_;
    const std::int32_t pixelCount_;
    const std::int32_t rowLength_;  // decoded bytes a row, surplus included
    std::int32_t stored_ = 0;
    std::int32_t column_ = 0;  // place in the current row, surplus included
};

}  // namespace

bool Image::loadPcx(const char* fileName)
{
    DosFile file;
    if (!file.open(fileName, "rb")) {
        noteLoadFailure(fileName, "cannot open");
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
    if (file.size() < kHeaderSize)
        return refuse(fileName, "shorter than its 128-byte header");
    const std::span<const std::uint8_t> header = file.first(kHeaderSize);

    const std::uint8_t bitsPerPixel = header[3];
    const auto newWidth = static_cast<std::int16_t>(word(header, 8) - word(header, 4) + 1);
    const auto newHeight = static_cast<std::int16_t>(word(header, 10) - word(header, 6) + 1);
    const std::uint8_t planes = header[65];
    const std::uint16_t bytesPerLine = word(header, 66);

    // Headers the original would have decoded into nonsense, or out of its buffer, are refused
    // before the picture held so far is touched.
    if (bitsPerPixel == 0)
        return refuse(fileName, "bits per pixel 0");
    if (newWidth <= 0)
        return refuse(fileName, "width " + std::to_string(newWidth));
    if (newHeight <= 0)
        return refuse(fileName, "height " + std::to_string(newHeight));
    const std::int32_t pixelCount = std::int32_t{newWidth} * newHeight;
    if (pixelCount > kMaxPixels)
        return refuse(fileName, std::to_string(pixelCount) + " pixels, more than 65535");
    // Row surplus: 16-bit arithmetic and an unsigned division, as the original computed it.
    const auto bytesPerRow =
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(planes * bytesPerLine * 8) / bitsPerPixel);
    if (bytesPerRow < newWidth)
        return refuse(fileName, "fewer bytes per row than its width");
    const std::int32_t surplus = bytesPerRow - newWidth;  // up to 65,534: never negative

    freeImage();
    width = newWidth;
    height = newHeight;
    pixels = static_cast<std::uint8_t*>(farAlloc(static_cast<std::size_t>(pixelCount)));
    if (pixels == nullptr) {
        noteLoadFailure(fileName, "out of memory");
        return false;
    }
    loaded = 1;
    RunDecoder(pixels, width, pixelCount, std::int32_t{width} + surplus).decode(file.subspan(kHeaderSize));
    return true;
}

bool Palette::loadPcxPalette(const char* fileName)
{
    DosFile file;
    if (!file.open(fileName, "rb")) {
        noteLoadFailure(fileName, "cannot open");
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
