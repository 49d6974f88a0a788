// The PCX writer.
#include "common/pcx_writer.h"

#include <fstream>

#include "platform/file_system.h"

namespace {
// Low byte first, whatever the machine's own order: 320 is stored as 40h 01h. Both at and at + 1
// must already lie within out.
void putWord(std::vector<std::uint8_t>& out, std::size_t at, int value)
{
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}
}  // namespace

IndexedPicture drawnPicture(int width, int height, const std::function<int(int, int)>& pixel)
{
    // The product is worked out in int before the cast, so it must be neither negative nor too
    // large for one.
    IndexedPicture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(pixel(x, y));
    return picture;
}

PcxColourTable colourTableOf(const std::array<std::uint8_t, 768>& sixBit)
{
    PcxColourTable table{};
    // The top two bits fill the two left free at the bottom, so that 63 becomes 252 | 3 = 255 and
    // 0 stays 0.
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint8_t>(sixBit[i] << 2 | sixBit[i] >> 4);
    return table;
}

std::vector<std::uint8_t> encodePcx(const IndexedPicture& picture, const PcxColourTable& colours)
{
    const int bytesPerLine = picture.width + (picture.width & 1);
    std::vector<std::uint8_t> out(128, 0);
    out[0] = 0x0A;  // manufacturer
    out[1] = 5;     // version 3.0, with a 256-colour table
    out[2] = 1;     // run-length encoding
    out[3] = 8;     // bits per pixel
    putWord(out, 4, 0);
    putWord(out, 6, 0);
    putWord(out, 8, picture.width - 1);
    putWord(out, 10, picture.height - 1);
    putWord(out, 12, 320);
    putWord(out, 14, 200);
    out[65] = 1;  // planes
    putWord(out, 66, bytesPerLine);
    putWord(out, 68, 1);  // colour palette

    // With an odd width the last byte is never written below and stays 0 as padding in every row.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(bytesPerLine), 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            row[static_cast<std::size_t>(x)] = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
        for (int x = 0; x < bytesPerLine;) {
            const std::uint8_t value = row[static_cast<std::size_t>(x)];
            int run = 1;
            // The count has six bits beside the two mark bits, so 63 is the longest run: 200 equal
            // bytes go out as runs of 63, 63, 63 and 11.
            while (x + run < bytesPerLine && run < 63 && row[static_cast<std::size_t>(x + run)] == value)
                ++run;
            // A byte of C0h or more would be read as a count, so even a single C5h goes out as C1h
            // C5h; a lone smaller byte needs no count.
            if (run > 1 || value >= 0xC0)
                out.push_back(static_cast<std::uint8_t>(0xC0 | run));
            out.push_back(value);
            x += run;
        }
    }
    out.push_back(0x0C);
    out.insert(out.end(), colours.begin(), colours.end());
    return out;
}

bool writePcx(const std::string& path, const IndexedPicture& picture, const PcxColourTable& colours)
{
    const std::vector<std::uint8_t> bytes = encodePcx(picture, colours);
    std::ofstream file(pathOf(path), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
