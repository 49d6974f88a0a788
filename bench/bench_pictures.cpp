// bench-pictures FILE: writes the worst case of PCX decoding, a 320 x 200 picture of indexes 192
// and more, no two neighbours alike, which every pixel encodes as a run of one (two bytes).
#include <cstdio>

#include "common/pcx_writer.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-pictures FILE\n");
        return 2;
    }
    IndexedPicture picture{320, 200, std::vector<std::uint8_t>(320 * 200)};
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<std::uint8_t>(0xC0 + (i * 37 + i / 320) % 64);
    PcxColourTable colours{};
    for (std::size_t k = 0; k < colours.size(); ++k)
        colours[k] = static_cast<std::uint8_t>(k * 5);
    if (!writePcx(argv[1], picture, colours)) {
        std::fprintf(stderr, "bench-pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
