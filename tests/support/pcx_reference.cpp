// The reference PCX decoder: the first reader's steps, with its file reads turned into reads of
// bytes in memory; and the outcomes of the game's reader to compare with it.
#include "support/pcx_reference.h"

#include <algorithm>

#include "base/load_failure.h"

namespace testing_support {

namespace {

// Decodes a PCX file in the plainest way and sets the result beside what the game's Image makes of
// the same bytes. referencePcxOutcome checks the header, then expands the runs through ByteReader;
// decodePcxOutcome and loadPcxOutcome run the game's reader and gather its state with outcomeOf.
// Both sides end as a PcxOutcome, which pcxDifference compares. Failure texts are compared too, so
// the order of the header checks and their wording are part of the reference. The game's failure
// note is shared state, so it is marked before each reading.
constexpr std::size_t kHeaderSize = 128;

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // Bytes past the end read as 255, as the original's unchecked reads did.
    std::uint8_t next(bool& ended)
    {
        // The flag is raised by the first read past the end, not by reading the last byte, so a
        // file of exactly the right length never sets it.
        if (at_ == bytes_.size()) {
            ended = true;
            return 0xFF;
        }
        return bytes_[at_++];
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

std::uint16_t word(std::span<const std::uint8_t> header, std::size_t offset)
{
    // Low byte first: 0x3F, 0x01 gives 319.
    return static_cast<std::uint16_t>(header[offset] | (header[offset + 1] << 8));
}

// A refused file that begins as a PNG, BMP, GIF or JPEG file does is named as that kind.
PcxOutcome refused(std::span<const std::uint8_t> file, const char* fileName, const std::string& problem)
{
    auto begins = [file](std::initializer_list<std::uint8_t> mark) {
        // The size is checked first, so a file shorter than the mark is not read past its end.
        return file.size() >= mark.size() && std::equal(mark.begin(), mark.end(), file.begin());
    };
    const char* kind = begins({0x89, 'P', 'N', 'G'})   ? "PNG"
                       : begins({'B', 'M'})             ? "BMP"
                       : begins({'G', 'I', 'F', '8'})   ? "GIF"
                       : begins({0xFF, 0xD8, 0xFF})     ? "JPEG"
                                                        : nullptr;
    PcxOutcome outcome;
    outcome.failure = std::string(fileName) + (kind == nullptr ? ": not a usable PCX picture: " + problem
                                                               : std::string(": is a ") + kind +
                                                                     " picture, not a PCX: convert it with brickfall-pcx");
    return outcome;
}

// Notes a failure that no reader notes, so that a reader's own shows.
std::string markNoFailure()
{
    // The note is read back because lastLoadFailure may word it differently from the arguments;
    // outcomeOf compares against that exact text.
    noteLoadFailure("(none)", "none");
    return lastLoadFailure();
}

PcxOutcome outcomeOf(bool accepted, const Image& image, const std::string& noFailure)
{
    PcxOutcome outcome;
    outcome.accepted = accepted;
    outcome.failure = lastLoadFailure() == noFailure ? std::string() : lastLoadFailure();
    outcome.width = image.width;
    outcome.height = image.height;
    outcome.loaded = image.loaded;
    // Pixels are copied only from a loaded picture, and the copy outlives the Image, which is
    // local to the caller.
    if (image.loaded == 1)
        outcome.pixels.assign(image.pixels, image.pixels + std::int32_t{image.width} * image.height);
    return outcome;
}

}  // namespace

PcxOutcome referencePcxOutcome(std::span<const std::uint8_t> file, const char* fileName)
{
    if (file.size() < kHeaderSize)
        return refused(file, fileName, "shorter than its 128-byte header");
    const auto header = file.first(kHeaderSize);
    ByteReader reader(file.subspan(kHeaderSize));

    const std::uint8_t bitsPerPixel = header[3];
    // The corners are inclusive, so 0 to 319 is 320 wide. The result is cut to 16 signed bits: a
    // span of 40000 turns negative and is refused below.
    const auto width = static_cast<std::int16_t>(word(header, 8) - word(header, 4) + 1);
    const auto height = static_cast<std::int16_t>(word(header, 10) - word(header, 6) + 1);
    const std::uint8_t planes = header[65];
    const std::uint16_t bytesPerLine = word(header, 66);
    // Must come before the division by this value further down.
    if (bitsPerPixel == 0)
        return refused(file, fileName, "bits per pixel 0");
    if (width <= 0)
        return refused(file, fileName, "width " + std::to_string(width));
    if (height <= 0)
        return refused(file, fileName, "height " + std::to_string(height));
    const std::int32_t pixelCount = std::int32_t{width} * height;
    if (pixelCount > 65535)
        return refused(file, fileName, std::to_string(pixelCount) + " pixels, more than 65535");
    // The product is cut to 16 bits before the division. One plane of 320 bytes at 8 bits gives
    // 2560 / 8 = 320; 8192 bytes gives 65536, which is cut to 0 and refused as too few.
    const auto bytesPerRow =
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(planes * bytesPerLine * 8) / bitsPerPixel);
    if (bytesPerRow < width)
        return refused(file, fileName, "fewer bytes per row than its width");
    // Never negative after the check above; these are the padding columns that are decoded but not
    // stored.
    const std::int32_t surplus = bytesPerRow - width;

    PcxOutcome outcome;
    outcome.accepted = true;
    outcome.width = width;
    outcome.height = height;
    outcome.loaded = 1;
    outcome.pixels.assign(static_cast<std::size_t>(pixelCount), 0);
    std::uint8_t* const pixels = outcome.pixels.data();

    std::int32_t stored = 0;
    std::int32_t column = 0;
    const std::int32_t rowLength = std::int32_t{width} + surplus;
    bool ended = false;
    while (stored < pixelCount) {
        if (ended) {
            // Every further read would give 255, which decodes as runs of 63 pixels of 255, so
            // filling the rest directly gives the same picture.
            while (stored < pixelCount)
                pixels[stored++] = 0xFF;
            break;
        }
        const std::uint8_t b = reader.next(ended);
        std::int32_t runLength = 1;
        std::uint8_t value = b;
        // Two high bits set mark a run whose length is the low six bits: 0xC5, 0x07 is five pixels
        // of 7. Length 0 still uses up its value byte but stores nothing. If the value byte is
        // missing, the run is of 255.
        if ((b & 0xC0) == 0xC0) {
            runLength = b & 0x3F;
            value = reader.next(ended);
        }
        // A run may cross row ends. With width 3 and 4 bytes per row, a run of 6 from column 0
        // stores 3, skips 1, then stores 2 in the next row. What is left of a run once the picture
        // is full is dropped.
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
    return outcome;
}

PcxOutcome decodePcxOutcome(std::span<const std::uint8_t> file, const char* fileName)
{
    // Marked before the reading, so that a failure left by an earlier one is not taken for this
    // one's.
    const std::string noFailure = markNoFailure();
    Image image;
    const bool accepted = image.decodePcx(file, fileName);
    return outcomeOf(accepted, image, noFailure);
}

PcxOutcome loadPcxOutcome(const char* path)
{
    const std::string noFailure = markNoFailure();
    Image image;
    const bool accepted = image.loadPcx(path);
    return outcomeOf(accepted, image, noFailure);
}

std::string pcxDifference(const PcxOutcome& expected, const PcxOutcome& actual)
{
    // Goes from the broadest difference to the narrowest and reports only the first.
    if (expected.accepted != actual.accepted)
        return expected.accepted ? "accepted by the reference only" : "refused by the reference only";
    if (expected.failure != actual.failure)
        return "failure '" + actual.failure + "' instead of '" + expected.failure + "'";
    if (expected.width != actual.width || expected.height != actual.height)
        return std::to_string(actual.width) + " x " + std::to_string(actual.height) + " instead of " +
               std::to_string(expected.width) + " x " + std::to_string(expected.height);
    if (expected.loaded != actual.loaded)
        return "loaded " + std::to_string(actual.loaded) + " instead of " + std::to_string(expected.loaded);
    // Given both ends, mismatch stops at the shorter list, so a list that runs out first is
    // reported as a missing pixel.
    const auto [e, a] = std::mismatch(expected.pixels.begin(), expected.pixels.end(), actual.pixels.begin(),
                                      actual.pixels.end());
    if (e != expected.pixels.end() || a != actual.pixels.end()) {
        const auto at = static_cast<std::size_t>(e - expected.pixels.begin());
        return "pixel " + std::to_string(at) + " is " +
               (a != actual.pixels.end() ? std::to_string(*a) : std::string("missing")) + " instead of " +
               (e != expected.pixels.end() ? std::to_string(*e) : std::string("missing"));
    }
    return {};
}

}  // namespace testing_support
