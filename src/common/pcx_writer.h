// Writing 8-bit, one-plane, run-length PCX pictures with a 256-colour table, as the game reads them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width x height palette indexes, row after row
};

// A picture whose every pixel is `pixel(x, y)`, for pictures made by a rule (test content, seeds).
IndexedPicture drawnPicture(int width, int height, const std::function<int(int, int)>& pixel);

// 256 colours of 8-bit red, green, blue, as stored in the file's tail.
using PcxColourTable = std::array<std::uint8_t, 768>;

// The table of a palette of 6-bit intensities (0 to 63), as the game's colour registers take
// them: each v written as v << 2 | v >> 4, which the game's >> 2 turns back into v.
PcxColourTable colourTableOf(const std::array<std::uint8_t, 768>& sixBit);

// The file's bytes: a 128-byte header (version 5, bytes per line rounded up to even as the format
// asks), each row run-length encoded on its own, then 0Ch and the colour table.
std::vector<std::uint8_t> encodePcx(const IndexedPicture& picture, const PcxColourTable& colours);

bool writePcx(const std::string& path, const IndexedPicture& picture, const PcxColourTable& colours);
