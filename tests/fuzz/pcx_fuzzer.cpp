// Arbitrary bytes as a PCX picture: decoded from memory as loadPcx decodes the file it has read,
// exactly as the reference decoder (the reader as it first stood, a byte at a time) decodes it;
// loaded again from its file into the same Image, its colour table read, and the picture blitted
// at the screen's edges and at a rectangle that the bytes choose. Nothing may be read or written
// outside the picture's block or the screen.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzz_directory.h"
#include "gfx/image.h"
#include "gfx/palette.h"
#include "platform/headless/headless_machine.h"
#include "support/pcx_reference.h"

namespace {

std::int16_t wordAt(const std::uint8_t* data, std::size_t size, std::size_t offset)
{
    if (offset + 1 >= size)
        return 0;
    return static_cast<std::int16_t>(data[offset] | (data[offset + 1] << 8));
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzDirectory("brickfall-pcx-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    headless::reset();
    const std::span<const std::uint8_t> file(data, size);
    const std::string difference = testing_support::pcxDifference(
        testing_support::referencePcxOutcome(file, "fuzz.pcx"), testing_support::decodePcxOutcome(file, "fuzz.pcx"));
    if (!difference.empty()) {
        std::fprintf(stderr, "decodePcx and the reference decoder differ: %s\n", difference.c_str());
        std::abort();
    }

    // Decoded from the bytes, then read from its file into the same Image, which replaces the
    // first block; then drawn. The colour table too is read from the file, sought from its end.
    writeFuzzFile("fuzz.pcx", data, size);
    Image picture;
    if (picture.decodePcx(file, "fuzz.pcx") && picture.loadPcx("fuzz.pcx")) {
        require(picture.loaded == 1 && picture.width > 0 && picture.height > 0);
        require(std::int32_t{picture.width} * picture.height <= 65535);
        picture.drawImage(0, 0);
        picture.drawImage(317, 100);  // past the right edge
        picture.drawImage(-3, -2);
        picture.drawImage(10, 195);   // past the last row
        picture.drawImagePart(0, 0, 320, 179);
        // Bytes 12 to 23 of the header are never looked at by the decoder: they choose a blit.
        picture.blit(wordAt(data, size, 12), wordAt(data, size, 14), wordAt(data, size, 16), wordAt(data, size, 18),
                     wordAt(data, size, 20), wordAt(data, size, 22));
    }

    Palette palette{};
    if (palette.loadPcxPalette("fuzz.pcx")) {
        for (const std::uint8_t intensity : palette.rgb)
            require(intensity <= 63);
        palette.setDacPalette();
    }

    picture.freeImage();
    require(headless::liveBlocks() == 0);
    return 0;
}
