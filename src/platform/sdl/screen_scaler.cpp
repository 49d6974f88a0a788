// The screen scaled on the processor: a table of taps for each axis, then blends of bytes.
#include "platform/sdl/screen_scaler.h"

#include <algorithm>

#include "platform/video.h"

namespace sdlhost {

namespace {

using Tap = ScreenScaler::Tap;

std::int64_t floorDivide(std::int64_t n, std::int64_t d) { return n / d - (n % d != 0 && (n < 0) != (d < 0)); }

// Linear filtering of a source of `size` pixels repeated `multiple` times (nearest-neighbour),
// sampled at the centres of `shown` pixels with the edges clamped, as GL samples a texture. A
// multiple of 1 is plain linear filtering of the source.
std::vector<Tap> linearTaps(int size, int multiple, int shown)
{
    const std::int64_t texels = std::int64_t{size} * multiple;
    std::vector<Tap> taps(static_cast<std::size_t>(shown));
    for (int o = 0; o < shown; ++o) {
        // Texel coordinate (o + 1/2) x texels / shown - 1/2, as the fraction n / d.
        const std::int64_t n = (2 * std::int64_t{o} + 1) * texels - shown;
        const std::int64_t d = 2 * std::int64_t{shown};
        std::int64_t left = floorDivide(n, d);
        std::int64_t weight = ((n - left * d) * 256 + d / 2) / d;
        if (weight == 256) {
            ++left;
            weight = 0;
        }
        const auto first = static_cast<std::uint16_t>(std::clamp<std::int64_t>(left, 0, texels - 1) / multiple);
        const auto second = static_cast<std::uint16_t>(std::clamp<std::int64_t>(left + 1, 0, texels - 1) / multiple);
        if (first == second || weight == 0)
            taps[static_cast<std::size_t>(o)] = {first, first, 0};
        else
            taps[static_cast<std::size_t>(o)] = {first, second, static_cast<std::uint16_t>(weight)};
    }
    return taps;
}

// The source pixel under the centre of each shown pixel.
std::vector<Tap> nearestTaps(int size, int shown)
{
    std::vector<Tap> taps(static_cast<std::size_t>(shown));
    for (int o = 0; o < shown; ++o) {
        const auto s = static_cast<std::uint16_t>(
            std::min<std::int64_t>((2 * std::int64_t{o} + 1) * size / (2 * std::int64_t{shown}), size - 1));
        taps[static_cast<std::size_t>(o)] = {s, s, 0};
    }
    return taps;
}

// Each byte of a and b mixed, b weighing `weight` of 256: two bytes at a time, 16 bits each.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t even = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t odd = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u) & 0xFF00FF00u;
    return even | odd;
}

std::uint32_t sample(const std::uint32_t* row, const Tap& column)
{
    return column.weight == 0 ? row[column.first] : blend(row[column.first], row[column.second], column.weight);
}

// The shown pixels whose taps reach the source pixels first .. last (inclusive).
std::pair<int, int> reach(const std::vector<Tap>& taps, int first, int last)
{
    const auto begin = std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.second < first; });
    const auto end = std::partition_point(begin, taps.end(), [&](const Tap& t) { return t.first <= last; });
    return {static_cast<int>(begin - taps.begin()), static_cast<int>(end - taps.begin())};
}

}  // namespace

void ScreenScaler::setShape(PixelSize shown, Scaling scaling)
{
    shown_ = shown;
    switch (scaling) {
    case Scaling::Sharp: {
        const PixelSize prescaled = sharpPrescaleSize(shown);
        columns_ = linearTaps(kScreenWidth, prescaled.w / kScreenWidth, shown.w);
        rows_ = linearTaps(kScreenHeight, prescaled.h / kScreenHeight, shown.h);
        break;
    }
    case Scaling::Nearest:
        columns_ = nearestTaps(kScreenWidth, shown.w);
        rows_ = nearestTaps(kScreenHeight, shown.h);
        break;
    case Scaling::Linear:
        columns_ = linearTaps(kScreenWidth, 1, shown.w);
        rows_ = linearTaps(kScreenHeight, 1, shown.h);
        break;
    }
}

PixelRect ScreenScaler::shownPartOf(const PixelRect& screenPart) const
{
    const auto [x0, x1] = reach(columns_, screenPart.x, screenPart.x + screenPart.w - 1);
    const auto [y0, y1] = reach(rows_, screenPart.y, screenPart.y + screenPart.h - 1);
    return {x0, y0, x1 - x0, y1 - y0};
}

const std::uint32_t* ScreenScaler::sampledRow(const std::uint32_t* screen, int source, const PixelRect& part) const
{
    for (SampledRow& line : lines_)
        if (line.source == source)
            return line.pixels.data();
    // The rows' taps only go down the screen: the line sampled longer ago is not asked for again.
    SampledRow& line = lines_[nextLine_];
    nextLine_ ^= 1;
    line.source = source;
    line.pixels.resize(static_cast<std::size_t>(part.w));
    const std::uint32_t* row = screen + source * kScreenWidth;
    for (int x = 0; x < part.w; ++x)
        line.pixels[static_cast<std::size_t>(x)] = sample(row, columns_[static_cast<std::size_t>(part.x + x)]);
    return line.pixels.data();
}

void ScreenScaler::scale(const std::uint32_t* screen, const PixelRect& part, std::uint32_t* out,
                         std::ptrdiff_t pitch) const
{
    // Each screen row the part reaches is sampled across once; the shown rows blend two of them.
    for (SampledRow& line : lines_)
        line.source = -1;
    for (int y = part.y; y < part.y + part.h; ++y) {
        const Tap& row = rows_[static_cast<std::size_t>(y)];
        const std::uint32_t* upper = sampledRow(screen, row.first, part);
        std::uint32_t* to = out + y * pitch + part.x;
        if (row.weight == 0) {
            std::copy_n(upper, part.w, to);
            continue;
        }
        const std::uint32_t* lower = sampledRow(screen, row.second, part);
        for (int x = 0; x < part.w; ++x)
            to[x] = blend(upper[x], lower[x], row.weight);
    }
}

}  // namespace sdlhost
