// The PCX decoder's quick path: most of a row decoded a word of the file at a time.
#pragma once

#include <cstdint>

struct PcxProgress {
    const std::uint8_t* in;  // the first byte of the file not yet decoded
    std::int32_t stored;     // pixels of the picture stored so far
};

// Decodes the runs and plain bytes from `in` that lie wholly within the current row's pixels
// (up to `rowEnd`) while the file has a word left before `end` and the picture room for a store
// of 63 pixels; stops before the first that does not, leaving it to the byte-at-a-time decoder.
// Writes past the pixels it reports, but never past `pixelCount`.
PcxProgress decodeWithinRowQuickly(const std::uint8_t* in, const std::uint8_t* end, std::uint8_t* pixels,
                                   std::int32_t stored, std::int32_t rowEnd, std::int32_t pixelCount);
