// The PCX reader: readPcxHeader reads and judges the header, loadPcx reads a file in blocks and
// decodes its run-length pixel data as they come (decodePcx the same from a file in memory);
// loadPcxPalette reads the colour table.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "base/load_failure.h"
#include "gfx/decoded_pictures.h"
#include "gfx/image.h"
#include "gfx/palette.h"
#include "gfx/pcx_header.h"
#include "gfx/pcx_quick_rows.h"
#include "platform/dos_file.h"
#include "platform/far_heap.h"

namespace {

constexpr std::size_t kColourTableSize = 768;
constexpr std::uint8_t kRunMarker = 0xC0;
constexpr std::uint8_t kRunLengthMask = 0x3F;
constexpr std::int32_t kMaxPixels = 65535;

std::uint16_t word(std::span<const std::uint8_t> header, std::size_t offset)
{
    return static_cast<std::uint16_t>(header[offset] | (header[offset + 1] << 8));
}

// The run-length data into the picture's block, fed in as many pieces as the file is read in.
// Runs fill the picture in row order and may cross rows; each row's surplus bytes are dropped,
// and whatever a run holds past the last pixel is not part of the picture.
class RunDecoder {
public:
    RunDecoder(std::uint8_t* pixels, std::int32_t width, std::int32_t pixelCount, std::int32_t rowLength)
        : pixels_(pixels), width_(width), pixelCount_(pixelCount), rowLength_(rowLength)
    {
    }

    bool full() const { return stored_ == pixelCount_; }

    // Decodes the next piece of the file, up to its end or to the picture's last pixel.
    void feed(std::span<const std::uint8_t> piece)
    {
        const std::uint8_t* in = piece.data();
        const std::uint8_t* const end = in + piece.size();
        if (pendingRun_ != kNoPendingRun && in < end) {  // the last piece ended between a run and its value
            const std::int32_t length = pendingRun_;
            pendingRun_ = kNoPendingRun;
            storeRun(length, *in++);
        }
        while (!full()) {
            if (column_ < width_) {
                const PcxProgress quick =
                    decodeWithinRowQuickly(in, end, pixels_, stored_, stored_ + width_ - column_, pixelCount_);
                in = quick.in;
                advance(quick.stored - stored_);
                stored_ = quick.stored;
                if (full())
                    return;
            }
            if (in == end)
                return;
            if ((*in & kRunMarker) != kRunMarker) {
                in += storePlainBytes(in, end);
                continue;
            }
            const std::int32_t length = *in++ & kRunLengthMask;
            if (in == end) {
                pendingRun_ = length;
                return;
            }
            storeRun(length, *in++);
        }
    }

    // The file has ended: bytes past its end read as 255, as the original's unchecked reads did (a
    // run of 63 pixels of 255, and again), so the rest of the picture is 255.
    void finish()
    {
        std::memset(pixels_ + stored_, 0xFF, static_cast<std::size_t>(pixelCount_ - stored_));
        stored_ = pixelCount_;
    }

private:
    static constexpr std::int32_t kNoPendingRun = -1;

    void advance(std::int32_t count)
    {
        column_ += count;
        if (column_ == rowLength_)
            column_ = 0;
    }

    // A stretch of plain bytes, each a run of one pixel, up to the end of this part of the row (its
    // pixels or its surplus); returns how many bytes it took.
    std::int32_t storePlainBytes(const std::uint8_t* in, const std::uint8_t* end)
    {
        const bool storing = column_ < width_;
        const std::int32_t room = (storing ? width_ : rowLength_) - column_;
        const auto most = static_cast<std::int32_t>(std::min<std::ptrdiff_t>(room, end - in));
        std::int32_t count = 1;
        while (count < most && (in[count] & kRunMarker) != kRunMarker)
            ++count;
        if (storing) {
            std::memcpy(pixels_ + stored_, in, static_cast<std::size_t>(count));
            stored_ += count;
        }
        advance(count);
        return count;
    }

    void storeRun(std::int32_t length, std::uint8_t value)
    {
        while (length > 0 && !full()) {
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

    std::uint8_t* pixels_;
    std::int32_t width_;
    std::int32_t pixelCount_;
    std::int32_t rowLength_;
    std::int32_t stored_ = 0;
    std::int32_t column_ = 0;  // the place in the current row, surplus included
    std::int32_t pendingRun_ = kNoPendingRun;
};

// The header's picture in a new block of `image`, ready to be decoded; false, with the reason
// noted, when the header is refused (the picture held so far untouched) or no block can be had.
bool startPicture(Image& image, const PcxHeader& header, const char* fileName)
{
    if (!header.refusal.empty()) {
        noteLoadFailure(fileName, header.refusal);
        return false;
    }
    image.freeImage();
    image.width = header.width;
    image.height = header.height;
    image.pixels = static_cast<std::uint8_t*>(farAlloc(static_cast<std::size_t>(std::int32_t{header.width} * header.height)));
    if (image.pixels == nullptr) {
        noteLoadFailure(fileName, "out of memory");
        return false;
    }
    image.loaded = 1;
    return true;
}

RunDecoder decoderFor(const Image& image, const PcxHeader& header)
{
    return {image.pixels, image.width, std::int32_t{image.width} * image.height, std::int32_t{image.width} + header.surplus};
}

}  // namespace

std::string_view otherPictureFormat(std::string_view firstBytes)
{
    static constexpr std::string_view kMarks[][2] = {
        {"\x89PNG", "PNG"}, {"BM", "BMP"}, {"GIF8", "GIF"}, {"\xFF\xD8\xFF", "JPEG"}};
    for (const auto& [mark, format] : kMarks)
        if (firstBytes.starts_with(mark))
            return format;
    return {};
}

PcxHeader readPcxHeader(std::span<const std::uint8_t> fileStart)
{
    PcxHeader header;
    auto refuse = [&header, fileStart](const std::string& problem) {
        const std::string_view other =
            otherPictureFormat({reinterpret_cast<const char*>(fileStart.data()), fileStart.size()});
        header.refusal = other.empty() ? "not a usable PCX picture: " + problem
                                       : "is a " + std::string(other) + " picture, not a PCX: convert it with brickfall-pcx";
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
    // The file in blocks, so that however long it is, only what the picture takes is read.
    // Left uninitialised, as the reads fill it (Emscripten's C++ library has no
    // make_unique_for_overwrite).
    const std::unique_ptr<std::uint8_t[]> storage(new std::uint8_t[kPcxReadBlock]);
    const std::span<std::uint8_t> block(storage.get(), kPcxReadBlock);
    std::size_t got = file.read(block);
    const std::span<const std::uint8_t> first(block.data(), got);
    const PcxHeader header = readPcxHeader(first);
    if (!startPicture(*this, header, fileName))
        return false;
    const auto pixelCount = static_cast<std::size_t>(std::int32_t{width} * height);
    // The same bytes in the one read decode to the same picture, and the decoding would read
    // nothing more: the picture decoded from them before is copied.
    if (const std::span<const std::uint8_t> known = decoded_pictures::find(first); known.size() == pixelCount) {
        std::memcpy(pixels, known.data(), pixelCount);
        notePixelsWritten();
        return true;
    }
    RunDecoder decoder = decoderFor(*this, header);
    decoder.feed(first.subspan(kPcxHeaderSize));
    // Then nothing more is read, and `first` still holds what was.
    const bool oneRead = decoder.full() || got != block.size();
    // A read that fails reads as the end of the file, as it did for the original.
    while (!decoder.full() && got == block.size() && (got = file.read(block)) > 0)
        decoder.feed({block.data(), got});
    if (!decoder.full())
        decoder.finish();
    if (oneRead)
        decoded_pictures::remember(first, {pixels, pixelCount});
    notePixelsWritten();
    return true;
}

bool Image::decodePcx(std::span<const std::uint8_t> file, const char* fileName)
{
    const PcxHeader header = readPcxHeader(file);
    if (!startPicture(*this, header, fileName))
        return false;
    RunDecoder decoder = decoderFor(*this, header);
    decoder.feed(file.subspan(kPcxHeaderSize));
    if (!decoder.full())
        decoder.finish();
    notePixelsWritten();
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
