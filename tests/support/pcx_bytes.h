// Test support: PCX files laid out byte by byte, and the bytes of a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace testing_support {

struct PcxLayout {
    int width = 1;
    int height = 1;
    int bytesPerLine = -1;  // the width when left at -1
    int bitsPerPixel = 8;
    int planes = 1;
    int xMin = 0;
    int yMin = 0;
};

// A PCX file: the header, the encoded bytes as given, and no colour table unless asked.
inline std::vector<std::uint8_t> pcxFile(const PcxLayout& l, const std::vector<std::uint8_t>& encoded,
                                         bool colourTable = false)
{
    std::vector<std::uint8_t> file(128, 0);
    auto put = [&](std::size_t at, int value) {
        file[at] = static_cast<std::uint8_t>(value & 0xFF);
        file[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    };
    file[0] = 0x0A;
    file[1] = 5;
    file[2] = 1;
    file[3] = static_cast<std::uint8_t>(l.bitsPerPixel);
    put(4, l.xMin);
    put(6, l.yMin);
    put(8, l.xMin + l.width - 1);
    put(10, l.yMin + l.height - 1);
    file[65] = static_cast<std::uint8_t>(l.planes);
    put(66, l.bytesPerLine < 0 ? l.width : l.bytesPerLine);
    file.insert(file.end(), encoded.begin(), encoded.end());
    if (colourTable) {
        file.push_back(0x0C);
        for (int k = 0; k < 768; ++k)
            file.push_back(static_cast<std::uint8_t>(k * 7));
    }
    return file;
}

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support
