// Background recipes of made things: wooden planks, a honeycomb of steel, stained glass and a
// contour map.
#include <algorithm>
#include <cmath>

#include "content/backgrounds.h"
#include "content/canvas.h"
#include "content/noise.h"

IndexedPicture woodPlanks(const ContentPalette& palette)
{
    // Dark planks laid across, each of its own length and tone, the grain flowing round knots.
    const Ramp& wood = palette.ramp("sand");
    constexpr int kPlank = 20;
    return fullScreen([&](int x, int y) {
        const int row = y / kPlank;
        const int offset = static_cast<int>(latticeValue(row, 0, 501) * 160);
        const int length = 90 + static_cast<int>(latticeValue(row, 1, 503) * 80);
        const int plank = (x + offset) / length;
        const int along = (x + offset) % length;
        const int across = y % kPlank;
        if (across == 0 || along == 0)
            return static_cast<std::uint8_t>(wood.first);
        if (across == 1 || along == 1)
            return static_cast<std::uint8_t>(wood.first + 1);
        const double tone = latticeValue(plank, row, 507);
        const double knotX = latticeValue(plank, row, 509) * length;
        const double knotY = kPlank / 2.0;
        const double toKnot = std::hypot((along - knotX) * 0.5, across - knotY);
        const double warp = 3.0 * fractalNoise(x, y, 30, 2, 511) + 4.0 / (1.0 + toKnot * 0.3);
        const double grain = std::pow(0.5 + 0.5 * std::sin((across + warp) * 1.3 + fractalNoise(x, y, 60, 2, 513) * 6.0), 3.0);
        const double depth = y / 199.0;
        return ditheredShade(wood, 0.12 + tone * 0.12 + grain * 0.22 + depth * 0.14, x, y, 1, 8);
    });
}

IndexedPicture honeycomb(const ContentPalette& palette)
{
    // Hexagonal steel cells, each bevelled and lit by how its face is turned.
    const Ramp& steel = palette.ramp("steel");
    constexpr double kR = 13.0;  // from a cell's centre to its corners
    const double w = std::sqrt(3.0) * kR;
    std::vector<Site> centres;
    for (int j = -1; j < 200 / (1.5 * kR) + 2; ++j)
        for (int i = -1; i < 320 / w + 2; ++i)
            centres.push_back({i * w + (j % 2 == 0 ? 0.0 : w / 2), j * 1.5 * kR});
    return fullScreen([&](int x, int y) {
        const NearestSites cell = nearestSites(x, y, centres);
        const Site& c = centres[static_cast<std::size_t>(cell.index)];
        const double border = cell.second - cell.nearest;
        const double depth = y / 199.0;
        if (border < 1.2)
            return static_cast<std::uint8_t>(steel.first);
        if (border < 3.0) {
            // The bevel: lit on the top left of each cell, shaded on the bottom right.
            const bool lit = (x - c.x) + (y - c.y) < 0;
            return static_cast<std::uint8_t>(steel.first + (lit ? 5 : 1) + (depth > 0.5 ? 1 : 0));
        }
        const double face = latticeValue(cell.index, 0, 521);
        return ditheredShade(steel, 0.12 + face * 0.14 + depth * 0.22 + 0.05 * fractalNoise(x, y, 3, 1, 523), x, y);
    });
}

IndexedPicture stainedGlass(const ContentPalette& palette)
{
    // Panes of four glasses held in dark lead, the light through them stronger lower down.
    const Ramp* glasses[] = {&palette.ramp("wine"), &palette.ramp("violet"), &palette.ramp("sea"), &palette.ramp("pcb")};
    const Ramp& lead = palette.ramp("steel");
    const std::vector<Site> sites = scatteredSites(64, 531);
    return fullScreen([&](int x, int y) {
        const NearestSites cell = nearestSites(x, y, sites);
        if (cell.second - cell.nearest < 2.2)
            return static_cast<std::uint8_t>(lead.first + (cell.second - cell.nearest < 1.0 ? 0 : 2));
        const Ramp& glass = *glasses[static_cast<std::size_t>(latticeValue(cell.index, 0, 533) * 3.999)];
        const double depth = y / 199.0;
        const double streak = 0.06 * std::sin((x - y) / 9.0 + cell.index);
        return ditheredShade(glass, 0.1 + depth * 0.45 + latticeValue(cell.index, 1, 537) * 0.15 + streak, x, y);
    });
}

IndexedPicture contourMap(const ContentPalette& palette)
{
    // A map of hills: a height line wherever the height crosses a step, every fifth one bolder,
    // the ground lighter the higher it lies.
    const Ramp& map = palette.ramp("pcb");
    auto step = [](int x, int y) {
        const double height = fractalNoise(x, y, 110, 4, 541) * 0.8 + 0.2 * std::sin(x / 61.0 + y / 43.0);
        return height * 22.0;
    };
    return fullScreen([&](int x, int y) {
        const double here = step(x, y);
        const int level = static_cast<int>(std::floor(here));
        const int right = static_cast<int>(std::floor(step(x + 1, y)));
        const int below = static_cast<int>(std::floor(step(x, y + 1)));
        const double depth = y / 199.0;
        if (level != right || level != below) {
            const bool bold = std::max({level, right, below}) % 5 == 0;
            return ditheredShade(map, 0.4 + depth * 0.3 + (bold ? 0.25 : 0.0), x, y, 3, 10);
        }
        return ditheredShade(map, 0.04 + (here / 22.0) * 0.25 + depth * 0.15, x, y, 0, 5);
    });
}
