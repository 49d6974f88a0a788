// The palette: ramps read from palette.txt, interpolated between their key colours.
#include "content/content_palette.h"

#include <cmath>
#include <vector>

namespace {

// Builds a 256-entry colour table from named ramps and answers look-ups by ramp and shade. Each
// ramp takes the next free run of indices, so the order of entries in the source decides the index
// of every colour. Key colours are parsed and range-checked first, then blended into the run.
// Intensities stay 6-bit in here and become 8-bit only in fileTable.
std::array<int, 3> parseColour(const AssetEntry& entry, const std::string& word)
{
    std::array<int, 3> rgb{};
    std::size_t start = 0;
    for (int c = 0; c < 3; ++c) {
        const std::size_t comma = word.find(',', start);
        // A comma must follow the first two numbers and must not follow the third: "1,2" fails at
        // c = 1 and "1,2,3,4" at c = 2.
        if ((c < 2) != (comma != std::string::npos))
            assetFail(entry, "\"" + word + "\" is not a colour r,g,b");
        rgb[static_cast<std::size_t>(c)] = assetNumber(entry, word.substr(start, comma - start));
        if (rgb[static_cast<std::size_t>(c)] < 0 || rgb[static_cast<std::size_t>(c)] > 63)
            assetFail(entry, "\"" + word + "\": intensities go from 0 to 63");
        // After the third number comma is npos and this wraps to 0, which does no harm because the
        // loop ends there.
        start = comma + 1;
    }
    return rgb;
}

}  // namespace

ContentPalette ContentPalette::fromAssets(const AssetFile& file)
{
    ContentPalette palette;
    for (const AssetEntry& entry : file.entries) {
        if (entry.keyword != "ramp" || entry.words.size() < 3)
            assetFail(entry, "expected: ramp NAME COUNT r,g,b ...");
        const std::string& name = entry.words[0];
        const int count = assetNumber(entry, entry.words[1]);
        std::vector<std::array<int, 3>> keys;
        for (std::size_t w = 2; w < entry.words.size(); ++w)
            keys.push_back(parseColour(entry, entry.words[w]));
        // next_ starts at 1, which keeps index 0 out of every ramp. From next_ = 250 a ramp of 6
        // just fits, in 250 to 255, and one of 7 is refused.
        if (count < 1 || palette.next_ + count > 256)
            assetFail(entry, "the ramps need more than the 255 colours there are");
        if (palette.ramps_.count(name) != 0)
            assetFail(entry, "a second ramp named " + name);
        palette.ramps_[name] = Ramp{palette.next_, count};
        for (int i = 0; i < count; ++i) {
            // t is the shade's place along the keys: 5 shades over 3 keys give 0, 0.5, 1, 1.5 and
            // 2, so shade 1 is an even mix of the first two keys. A ramp of one shade takes the
            // first key, as count - 1 would divide by zero.
            const double t = count == 1 ? 0.0 : static_cast<double>(i) * static_cast<double>(keys.size() - 1) / (count - 1);
            const auto k = std::min(static_cast<std::size_t>(t), keys.size() - 1);
            // The last shade falls exactly on the last key, where k + 1 would run past the end.
            const std::size_t k2 = std::min(k + 1, keys.size() - 1);
            const double f = t - static_cast<double>(k);
            auto& out = palette.colours_[static_cast<std::size_t>(palette.next_ + i)];
            for (std::size_t c = 0; c < 3; ++c)
                out[c] = static_cast<int>(std::lround(keys[k][c] * (1.0 - f) + keys[k2][c] * f));
        }
        palette.next_ += count;
    }
    return palette;
}

const Ramp& ContentPalette::ramp(const std::string& name) const
{
    const auto found = ramps_.find(name);
    if (found == ramps_.end())
        throw AssetError("palette.txt has no ramp named " + name);
    return found->second;
}

std::uint8_t ContentPalette::index(const std::string& rampName, int shade) const
{
    const Ramp& r = ramp(rampName);
    if (shade < 0 || shade >= r.count)
        throw AssetError("ramp " + rampName + " has no shade " + std::to_string(shade));
    return static_cast<std::uint8_t>(r.first + shade);
}

// The index must be 0 to 255 and is not checked; entries that belong to no ramp read as black.
std::array<int, 3> ContentPalette::colour(int index) const { return colours_[static_cast<std::size_t>(index)]; }

double ContentPalette::luma(int index) const
{
    const auto& c = colours_[static_cast<std::size_t>(index)];
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
}

PcxColourTable ContentPalette::fileTable() const
{
    std::array<std::uint8_t, 768> sixBit{};
    for (std::size_t i = 0; i < 256; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            sixBit[i * 3 + c] = static_cast<std::uint8_t>(colours_[i][c]);
    return colourTableOf(sixBit);
}
