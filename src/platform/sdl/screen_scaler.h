// The screen scaled on the processor, as the renderer's textures would draw it: sharp (whole
// multiples nearest-neighbour, then smoothed to the size shown), nearest or linear; and only the
// part of the picture that a change of the screen reaches. No SDL in here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host/viewport.h"

namespace sdlhost {

using host::PixelRect;
using host::PixelSize;
using host::Scaling;

class ScreenScaler {
public:
    // Sets the size that the 320 x 200 screen is shown at, and the scaling.
    void setShape(PixelSize shown, Scaling scaling);
    PixelSize shown() const { return shown_; }

    // The part of the shown picture that the screen's pixels in `screenPart` are seen in.
    PixelRect shownPartOf(const PixelRect& screenPart) const;

    // Writes the part `part` of the shown picture (in its own coordinates) into `out`, where the
    // shown picture's pixel (x, y) is out[y * pitch + x], from the screen's 320 x 200 colours.
    // Pixels are 32 bits with a byte a channel, in any order: blends are made byte by byte.
    void scale(const std::uint32_t* screen, const PixelRect& part, std::uint32_t* out, std::ptrdiff_t pitch) const;

    // The two source pixels that a shown pixel blends, on one axis, and the second's weight of 256.
    struct Tap {
        std::uint16_t first;
        std::uint16_t second;
        std::uint16_t weight;
        bool operator==(const Tap&) const = default;
    };
    const std::vector<Tap>& columnTaps() const { return columns_; }
    const std::vector<Tap>& rowTaps() const { return rows_; }

private:
    // Screen row `source` sampled across the columns of `part`.
    const std::uint32_t* sampledRow(const std::uint32_t* screen, int source, const PixelRect& part) const;

    PixelSize shown_{};
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    // The last two screen rows sampled across while scaling a part: the scale's own scratch.
    struct SampledRow {
        int source = -1;
        std::vector<std::uint32_t> pixels;
    };
    mutable std::array<SampledRow, 2> lines_;
    mutable std::size_t nextLine_ = 0;
};

}  // namespace sdlhost
