// The fuzz targets' game content: pictures of one colour, and paths of the input that stay inside
// the fuzz directory.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_directory.h"

// A w x h PCX picture of one colour.
inline void writeSolidPcx(const char* name, int w, int h, std::uint8_t colour)
{
    std::vector<std::uint8_t> file(128, 0);
    file[0] = 0x0A;
    file[1] = 5;
    file[2] = 1;
    file[3] = 8;
    file[8] = static_cast<std::uint8_t>((w - 1) & 0xFF);
    file[9] = static_cast<std::uint8_t>((w - 1) >> 8);
    file[10] = static_cast<std::uint8_t>((h - 1) & 0xFF);
    file[11] = static_cast<std::uint8_t>((h - 1) >> 8);
    file[65] = 1;
    file[66] = static_cast<std::uint8_t>(w & 0xFF);
    file[67] = static_cast<std::uint8_t>(w >> 8);
    for (int left = w * h; left > 0; left -= 63) {
        file.push_back(static_cast<std::uint8_t>(0xC0 | std::min(left, 63)));
        file.push_back(colour);
    }
    file.push_back(0x0C);
    file.resize(file.size() + 768, 0x3F);
    writeFuzzFile(name, file.data(), file.size());
}

// Paths in the input stay inside the fuzz directory: no "..", and every separator comes right
// after "data" (data\LEVEL1.PCX and the like). Anything else could open a host file that blocks.
inline bool staysInside(const std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '.' && i + 1 < size && data[i + 1] == '.')
            return false;
        if (data[i] == '/' || data[i] == '\\') {
            if (i < 4)
                return false;
            for (std::size_t k = 0; k < 4; ++k)
                if (std::tolower(data[i - 4 + k]) != "data"[k])
                    return false;
        }
    }
    return true;
}
