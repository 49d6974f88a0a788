// Mapping colours to the palette: nearest entries in OKLab, ordered dithering and error diffusion.
#include "pcx/quantise.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};
// How far the pattern moves a colour's lightness either way: about a shade of a 12-shade ramp.
constexpr double kOrderedSpread = 0.08;
// Diffused error is bounded, so that a colour far outside the palette does not smear across a row.
constexpr double kMostError = 0.15;

std::uint32_t key(const Rgb& c) { return std::uint32_t{c[0]} << 16 | std::uint32_t{c[1]} << 8 | c[2]; }

Lab bounded(const Lab& e)
{
    return {std::clamp(e.l, -kMostError, kMostError), std::clamp(e.a, -kMostError, kMostError),
            std::clamp(e.b, -kMostError, kMostError)};
}

// The errors waiting for the pixels of this row and the next, one more at each end.
class ErrorRows {
public:
    explicit ErrorRows(int width) : current_(static_cast<std::size_t>(width) + 2), next_(current_.size()) {}
    Lab& at(int x) { return current_[static_cast<std::size_t>(x + 1)]; }
    // Floyd-Steinberg's shares, mirrored on rows read right to left.
    void spread(int x, int step, const Lab& e)
    {
        auto add = [](Lab& to, const Lab& what, double share) {
            to.l += what.l * share;
            to.a += what.a * share;
            to.b += what.b * share;
        };
        add(current_[static_cast<std::size_t>(x + 1 + step)], e, 7.0 / 16);
        add(next_[static_cast<std::size_t>(x + 1 - step)], e, 3.0 / 16);
        add(next_[static_cast<std::size_t>(x + 1)], e, 5.0 / 16);
        add(next_[static_cast<std::size_t>(x + 1 + step)], e, 1.0 / 16);
    }
    void nextRow()
    {
        std::swap(current_, next_);
        std::fill(next_.begin(), next_.end(), Lab{});
    }

private:
    std::vector<Lab> current_;
    std::vector<Lab> next_;
};

}  // namespace

Quantised quantise(const RgbaPicture& source, const PaletteMatch& palette, Dither dither, const SeeThrough& seeThrough)
{
    Quantised out;
    const int w = source.width;
    const int h = source.height;
    out.picture = {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0)};
    ColourMoves& moves = out.moves;
    std::unordered_map<std::uint32_t, int> nearestOf;
    std::unordered_set<std::uint32_t> colours;
    ErrorRows errors(w);
    double distanceSum = 0;
    int opaque = 0;

    for (int y = 0; y < h; ++y) {
        // Error diffusion runs the rows in turn left to right and right to left.
        const int step = dither == Dither::Diffusion && y % 2 == 1 ? -1 : 1;
        for (int i = 0; i < w; ++i) {
            const int x = step == 1 ? i : w - 1 - i;
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
            const Rgb rgb{source.rgba[at * 4], source.rgba[at * 4 + 1], source.rgba[at * 4 + 2]};
            const bool clear = source.rgba[at * 4 + 3] < kAlphaSeeThrough;
            ++moves.pixels;
            if ((seeThrough.kind == SeeThrough::Kind::Alpha && clear) ||
                (seeThrough.kind == SeeThrough::Kind::Colour && rgb == seeThrough.colour)) {
                ++moves.seeThroughPixels;
                continue;  // index 0, and no error passed on
            }
            moves.alphaIgnored += clear ? 1 : 0;
            colours.insert(key(rgb));
            const Lab original = labOf(rgb[0], rgb[1], rgb[2]);
            int index = palette.exact(rgb);
            if (index != 0) {
                ++moves.exactPixels;  // a colour the palette holds stays as it is, whatever the dithering
            } else if (dither == Dither::None) {
                const auto cached = nearestOf.find(key(rgb));
                index = cached != nearestOf.end() ? cached->second : nearestOf[key(rgb)] = palette.nearest(original);
            } else if (dither == Dither::Ordered) {
                Lab shifted = original;
                shifted.l += ((kBayer[y % 8][x % 8] + 0.5) / 64.0 - 0.5) * kOrderedSpread;
                index = palette.nearest(shifted);
            } else {
                const Lab& e = errors.at(x);
                const Lab wanted{original.l + e.l, original.a + e.a, original.b + e.b};
                index = palette.nearest(wanted);
                const Lab& got = palette.lab(index);
                errors.spread(x, step, bounded({wanted.l - got.l, wanted.a - got.a, wanted.b - got.b}));
            }
            out.picture.pixels[at] = static_cast<std::uint8_t>(index);
            const double distance = colourDistance(original, palette.lab(index));
            distanceSum += distance;
            ++opaque;
            if (distance > moves.largestDistance) {
                moves.largestDistance = distance;
                moves.largestX = x;
                moves.largestY = y;
                moves.largestFrom = rgb;
                moves.largestTo = index;
            }
        }
        errors.nextRow();
    }
    moves.colours = static_cast<int>(colours.size());
    moves.meanDistance = opaque > 0 ? distanceSum / opaque : 0;
    return out;
}
