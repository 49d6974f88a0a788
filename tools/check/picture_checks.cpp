// One picture's file: its kind, its pixel layout, its colours, and a background's size and
// index 0.
#include "check/picture_checks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "gfx/image.h"
#include "gfx/palette.h"
#include "gfx/pcx_header.h"
#include "platform/dos_file.h"
#include "platform/video.h"

namespace {

// Looks at a picture's raw bytes beside the image already decoded from it, and adds to the report
// what the decoding alone does not show. checkPictureFile goes from the broadest test to the
// narrowest: another format, the header, the pixel layout, the row data, the palette, and for a
// background its size and index 0. It returns as soon as the later tests would have no meaning.
// The helpers that need the file open it anew, so none depends on a position another left behind.
constexpr std::int32_t kColourTableSize = 768;
constexpr std::uint8_t kPcxMark = 0x0A;
constexpr std::uint8_t kColourTableMark = 0x0C;

// The bytes of the file that the checks look at: its start and whether a 256-colour table ends it.
struct FileBytes {
    std::string start;
    bool colourTable = false;
};

// An empty `start` stands for a file that could not be opened or gave no bytes, and the caller
// stops on it. A file shorter than a header gives a shorter `start`, since only the bytes read are
// kept.
FileBytes readFileBytes(const PictureInQuestion& picture)
{
    FileBytes bytes;
    DosFile file;
    if (!file.open(picture.dosPath, "rb"))
        return bytes;
    std::array<std::uint8_t, kPcxHeaderSize> start{};
    const std::size_t read = file.read(start);
    bytes.start.assign(start.begin(), start.begin() + static_cast<std::ptrdiff_t>(read));
    std::array<std::uint8_t, 1> mark{};
    // The table is one mark byte followed by 768 bytes, so the mark sits 769 bytes before the end.
    // The size is tested first, so that the seek cannot land inside the header.
    bytes.colourTable = file.size() >= std::int64_t{kPcxHeaderSize} + kColourTableSize + 1 &&
                        file.seekFromEnd(-(kColourTableSize + 1)) && file.read(mark) == 1 && mark[0] == kColourTableMark;
    return bytes;
}

// How many bytes of its rows (surplus bytes included) the run-length data holds, up to `needed`:
// fewer when the file ends first, its colour table, when it has one, not counted as data.
std::int64_t bytesOfRows(const PictureInQuestion& picture, bool colourTable, std::int64_t needed)
{
    DosFile file;
    // With no data to count, the full number is given back, so that the caller does not report a
    // picture as cut short.
    if (!file.open(picture.dosPath, "rb") || !file.seekFromStart(static_cast<std::int32_t>(kPcxHeaderSize)))
        return needed;
    std::int64_t left = file.size() - static_cast<std::int64_t>(kPcxHeaderSize) - (colourTable ? kColourTableSize + 1 : 0);
    std::int64_t decoded = 0;
    std::array<std::uint8_t, 4096> block{};
    // Kept outside the loop over blocks, because a run's count byte can be the last of one block
    // and its value byte the first of the next.
    bool runPending = false;
    std::int64_t runLength = 0;
    while (decoded < needed && left > 0) {
        const std::size_t got = file.read(std::span(block).first(static_cast<std::size_t>(std::min<std::int64_t>(left, block.size()))));
        if (got == 0)
            break;
        left -= static_cast<std::int64_t>(got);
        for (std::size_t i = 0; i < got && decoded < needed; ++i) {
            if (runPending) {
                // A run is added only once its value byte is reached, so a count byte at the very
                // end of the data adds nothing.
                decoded += runLength;
                runPending = false;
            } else if ((block[i] & 0xC0) == 0xC0) {
                // The top two bits mark a count and the low six hold it: C5h followed by 07h
                // stands for five bytes.
                runLength = block[i] & 0x3F;
                runPending = true;
            } else {
                ++decoded;
            }
        }
    }
    // The last run can overshoot `needed`; the cap keeps the caller's number of rows from passing
    // the picture's height.
    return std::min(decoded, needed);
}

// Layouts without a name of their own fall through to the numbers: 4 bits in 1 plane gives "4-bit
// colour", 2 bits in 3 planes "2 bits in each of 3 planes".
std::string layoutName(int bits, int planes)
{
    if (planes == 3 && bits == 8)
        return "24-bit colour (3 planes)";
    if (planes == 4 && bits == 8)
        return "32-bit colour (4 planes)";
    if (planes == 4 && bits == 1)
        return "16 colours (4 planes of 1 bit)";
    if (planes == 1)
        return std::to_string(bits) + "-bit colour";
    return std::to_string(bits) + " bits in each of " + std::to_string(planes) + " planes";
}

// How many of the colours the pixels use have another colour in the picture's own table than in
// the game's palette, and how many colours they use.
std::pair<int, int> coloursOffPalette(const PictureInQuestion& picture, const Image& decoded, const Palette& gamePalette)
{
    Palette own{};
    // Without a table to compare, 0 differing colours make the caller report nothing.
    if (!own.loadPcxPalette(picture.dosPath.c_str()))
        return {0, 0};
    std::array<bool, 256> used{};
    // Marking the indices first keeps table entries that no pixel uses out of both counts.
    for (std::int32_t i = 0; i < std::int32_t{decoded.width} * decoded.height; ++i)
        used[decoded.pixels[i]] = true;
    int uses = 0;
    int differ = 0;
    for (std::size_t k = 0; k < used.size(); ++k) {
        if (!used[k])
            continue;
        ++uses;
        // Entry k is the three bytes from k * 3, so index 10 compares bytes 30 to 32 of both
        // tables. It counts once however many of the three differ.
        differ += std::equal(own.rgb.begin() + static_cast<std::ptrdiff_t>(k * 3), own.rgb.begin() + static_cast<std::ptrdiff_t>(k * 3 + 3),
                             gamePalette.rgb.begin() + static_cast<std::ptrdiff_t>(k * 3))
                      ? 0
                      : 1;
    }
    return {differ, uses};
}

void checkBackground(const PictureInQuestion& picture, const Image& decoded, int statusTop, Report& report)
{
    const std::string size = std::to_string(decoded.width) + " x " + std::to_string(decoded.height);
    const std::string drawn = std::to_string(kScreenWidth) + " x " + std::to_string(statusTop);
    // Too small in either direction is tested first, so a picture wider than the screen but lower
    // than `statusTop` gets this warning and not the one about its top-left part.
    if (decoded.width < kScreenWidth || decoded.height < statusTop)
        report.warning(picture.shownName, 0,
                       "is " + size + ", smaller than the " + drawn +
                           " that the game draws of a background, so it draws none of it: make it 320 x 200");
    else if (decoded.width > kScreenWidth || decoded.height > kScreenHeight)
        report.warning(picture.shownName, 0, "is " + size + ": the game shows only its top-left " + drawn);

    int zeros = 0;
    // Both limits are cut to the picture's own size, so that a small picture is not read beyond
    // its pixels.
    for (int y = 0; y < std::min<int>(decoded.height, statusTop); ++y)
        for (int x = 0; x < std::min<int>(decoded.width, kScreenWidth); ++x)
            zeros += decoded.pixels[y * decoded.width + x] == 0;
    if (zeros > 0)
        report.warning(picture.shownName, 0,
                       std::to_string(zeros) + (zeros == 1 ? " pixel" : " pixels") +
                           " of colour index 0: the game erases the ball and the paddle by copying the background, "
                           "leaving index 0 out, so they leave trails there; convert it with brickfall-pcx, which never "
                           "uses index 0");
}

}  // namespace

PictureFile checkPictureFile(const PictureInQuestion& picture, const Image& decoded, const Palette* gamePalette,
                             int statusTop, Report& report)
{
    PictureFile found;
    const FileBytes bytes = readFileBytes(picture);
    if (bytes.start.empty())
        return found;  // nothing to read: the reader's own message says why
    const std::string_view format = otherPictureFormat(bytes.start);
    if (!format.empty()) {
        // A file the reader refused has been named as what it is by the reader's own message.
        if (decoded.loaded != 0)
            report.error(picture.shownName, 0,
                         "is a " + std::string(format) + " picture, not a PCX: convert it with brickfall-pcx");
        return found;
    }
    // Only a warning, and the checks go on: whether the file is taken depends on the header and
    // the decoded image below.
    if (static_cast<std::uint8_t>(bytes.start[0]) != kPcxMark)
        report.warning(picture.shownName, 0, "does not begin with the PCX mark 0Ah: it may not be a PCX picture at all");

    const PcxHeader header =
        readPcxHeader({reinterpret_cast<const std::uint8_t*>(bytes.start.data()), bytes.start.size()});
    if (!header.refusal.empty() || decoded.loaded == 0)
        return found;  // the reader's own message says why
    // Filled in before the layout test, so that a picture in another layout still comes back as a
    // PCX, with its colour table noted.
    found.pcx = true;
    found.colourTable = bytes.colourTable;
    found.onePlane = header.bitsPerPixel == 8 && header.planes == 1;
    // The checks below take one byte as one pixel, which holds only for 8 bits in one plane.
    if (!found.onePlane) {
        report.warning(picture.shownName, 0,
                       layoutName(header.bitsPerPixel, header.planes) +
                           ": the game shows it as noise; convert it with brickfall-pcx");
        return found;
    }

    const std::int64_t rowLength = std::int64_t{header.width} + header.surplus;
    // The division drops a row that is only partly there: with 320 bytes a row and 3300 bytes
    // decoded, `rows` is 10 and the warning names row 11.
    const std::int64_t rows = bytesOfRows(picture, bytes.colourTable, rowLength * header.height) / rowLength;
    if (rows < header.height)
        report.warning(picture.shownName, 0,
                       "its pixel data ends in row " + std::to_string(rows + 1) + " of " + std::to_string(header.height) +
                           ": the file is cut short, and the game draws the rows after it in one colour");

    if (picture.role == PictureRole::StatusBar && !bytes.colourTable)
        report.warning(picture.shownName, 0,
                       "has no 256-colour table at its end: the game takes its last 768 bytes as the palette of "
                       "every picture; convert it with brickfall-pcx");
    // The status bar is left out, since its own table is the palette that the other pictures are
    // compared with.
    if (picture.role != PictureRole::StatusBar && bytes.colourTable && gamePalette != nullptr) {
        const auto [differ, uses] = coloursOffPalette(picture, decoded, *gamePalette);
        if (differ > 0)
            report.warning(picture.shownName, 0,
                           std::to_string(differ) + " of the " + std::to_string(uses) +
                               " colours it uses are not those of STATUS.PCX's palette, which the game shows it in; "
                               "convert it with brickfall-pcx");
    }
    if (picture.role == PictureRole::Background)
        checkBackground(picture, decoded, statusTop, report);
    return found;
}
