// Palette: 256 colours of 6-bit red, green and blue, as the colour registers take them.
#pragma once

#include <array>
#include <cstdint>

struct Palette {
    std::array<std::uint8_t, 768> rgb;

    // Reads the 768-byte colour table at the end of a PCX file, each 8-bit intensity cut to 6
    // bits. False, with the Palette unchanged, when the file cannot be opened or is too short.
    bool loadPcxPalette(const char* fileName);

    // Loads colour registers 0 to 255 from this Palette.
    void setDacPalette() const;
};
