// The game's palette as the colours the player sees, and the entry that shows a colour best.
#pragma once

#include <array>
#include <cstdint>

#include "pcx/oklab.h"

struct Palette;

using Rgb = std::array<std::uint8_t, 3>;

class PaletteMatch {
public:
    explicit PaletteMatch(const Palette& palette);

    // The colour entry `index` shows, in 8 bits.
    const Rgb& shown(int index) const { return shown_[static_cast<std::size_t>(index)]; }
    const Lab& lab(int index) const { return lab_[static_cast<std::size_t>(index)]; }

    // The first entry from 1 on that holds exactly this colour, as the game reads 8 bits (its top
    // 6 bits), or 0 when none does.
    int exact(const Rgb& colour) const;

    // The entry from 1 on nearest to the colour; index 0, the see-through one, is never chosen.
    int nearest(const Lab& colour) const;

private:
    std::array<std::array<std::uint8_t, 3>, 256> sixBit_{};
    std::array<Rgb, 256> shown_{};
    std::array<Lab, 256> lab_{};
};
