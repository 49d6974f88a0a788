// The content's one palette: named ramps of colours laid out from index 1 on, index 0 transparent.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "common/pcx_writer.h"
#include "content/asset_text.h"

struct Ramp {
    int first = 0;  // palette index of shade 0, the darkest
    int count = 0;
};

class ContentPalette {
public:
    // From the "ramp NAME COUNT r,g,b ..." entries of palette.txt: COUNT colours spread evenly
    // over the key colours, given as 6-bit intensities (0 to 63) as the player sees them.
    static ContentPalette fromAssets(const AssetFile& file);

    const Ramp& ramp(const std::string& name) const;

    // Shade 0 .. count - 1 of a ramp; a shade outside it is a mistake in the sources.
    std::uint8_t index(const std::string& rampName, int shade) const;

    // The 6-bit intensities of an entry.
    std::array<int, 3> colour(int index) const;

    // Perceived brightness 0 to 63 of an entry (Rec. 601 weights).
    double luma(int index) const;

    // The 8-bit table of the files' tails: each 6-bit v written as v << 2 | v >> 4, which the
    // game's >> 2 turns back into v.
    PcxColourTable fileTable() const;

    int used() const { return next_; }

private:
    std::array<std::array<int, 3>, 256> colours_{};
    std::map<std::string, Ramp> ramps_;
    int next_ = 1;
};
