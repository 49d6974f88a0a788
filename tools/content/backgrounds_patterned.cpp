// Background recipes of drawn patterns: tiles, stripes, a circuit board, argyle and steel plates.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/backgrounds.h"
#include "content/canvas.h"
#include "content/noise.h"

// Draws repeating patterns by folding pixel coordinates with division and remainder: the quotient
// tells which cell a pixel is in, the remainder where it lies inside. Slates, stripes and argyle
// are settled pixel by pixel within fullScreen. The circuit board and the steel plates first shade
// a whole ground and then draw over it, so their later steps must follow fullScreen. Noise and
// lattice values take fixed seeds, and changing one alters the look of that recipe.
IndexedPicture slateTiles(const ContentPalette& palette)
{
    // Square slates, each its own shade, with a bevelled edge.
    const Ramp& slate = palette.ramp("slate");
    constexpr int kTile = 32;
    return fullScreen([&](int x, int y) {
        const int row = y / kTile;
        // Odd rows slide by half a tile, 16 pixels, so the joints are staggered. In row 1, x = 20
        // becomes 36: column 1, 4 pixels in.
        const int tx = (x + (row % 2) * kTile / 2) % kTile;
        const int ty = y % kTile;
        const int column = (x + (row % 2) * kTile / 2) / kTile;
        // The light edges are tested first, so they win at the two corners where a light and a
        // dark edge meet.
        if (ty == 0 || tx == 0)
            return static_cast<std::uint8_t>(slate.first + 6);
        if (ty == kTile - 1 || tx == kTile - 1)
            return static_cast<std::uint8_t>(slate.first + 1);
        // Column and row are the same all over a slate, which gives it a single tone; the grain
        // varies by pixel.
        const double own = latticeValue(column, row, 5);
        const double grain = fractalNoise(x, y, 10, 2, 7);
        return ditheredShade(slate, 0.22 + own * 0.16 + grain * 0.14, x, y);
    });
}

IndexedPicture sandStripes(const ContentPalette& palette)
{
    // Broad diagonal bands of two sands, with a fine grain.
    const Ramp& sand = palette.ramp("sand");
    return fullScreen([&](int x, int y) {
        // Each band is 28 pixels wide along a row and 14 high down a column, and the three tones
        // repeat every 84 pixels across. At (50, 10), 70 / 28 = 2 picks 0.25.
        const int band = ((x + y * 2) / 28) % 3;
        const double grain = fractalNoise(x, y, 6, 2, 13);
        const double base = band == 0 ? 0.18 : band == 1 ? 0.32 : 0.25;
        return ditheredShade(sand, base + grain * 0.16, x, y);
    });
}

IndexedPicture circuitBoard(const ContentPalette& palette)
{
    const Ramp& pcb = palette.ramp("pcb");
    const Ramp& sand = palette.ramp("sand");
    IndexedPicture picture = fullScreen([&](int x, int y) {
        return ditheredShade(pcb, 0.08 + 0.1 * fractalNoise(x, y, 40, 2, 17), x, y, 0, 4);
    });

    // Traces run on an 8-pixel grid, straight or at 45 degrees, and end on a solder pad.
    ContentRandom random(19);
    const std::uint8_t trace = static_cast<std::uint8_t>(pcb.first + 6);
    const std::uint8_t traceEdge = static_cast<std::uint8_t>(pcb.first + 3);
    for (int t = 0; t < 70; ++t) {
        int x = random.below(40) * 8 + 4;
        int y = random.below(25) * 8 + 4;
        int dx = random.below(3) - 1;
        // A trace with no sideways step must go up or down, so no trace starts out standing still.
        int dy = dx == 0 ? (random.below(2) * 2 - 1) : random.below(3) - 1;
        const int segments = 2 + random.below(5);
        // Pads kept small and dull, so that none passes for a brick.
        auto pad = [&](int px, int py) {
            // The order matters: the square goes down first, then its lit corner and the dark hole
            // in the middle.
            fillRect(picture, px - 1, py - 1, 3, 3, static_cast<std::uint8_t>(sand.first + 5));
            putPixel(picture, px - 1, py - 1, static_cast<std::uint8_t>(sand.first + 7));
            putPixel(picture, px, py, static_cast<std::uint8_t>(pcb.first));
        };
        pad(x, y);
        for (int s = 0; s < segments; ++s) {
            // Lengths are multiples of 8 and each step moves x and y by at most one, so every
            // segment ends on the grid again, diagonals included.
            const int length = 8 * (1 + random.below(4));
            for (int i = 0; i < length; ++i) {
                // On a straight run the swapped dx and dy put the darker edge beside the trace:
                // heading right, it lies one pixel below.
                putPixel(picture, x + dy, y + dx, traceEdge);
                putPixel(picture, x, y, trace);
                x += dx;
                y += dy;
            }
            if (random.below(2) == 0) {  // turn by 45 degrees one way or the other
                const int turn = random.below(2) * 2 - 1;
                // Adding the direction's perpendicular and clamping turns it by 45 degrees: with
                // turn = 1, (1, 0) becomes (1, 1), and that becomes (0, 1). Both parts are worked
                // out before dx and dy change, since each needs the old pair.
                const int ndx = std::clamp(dx - turn * dy, -1, 1);
                const int ndy = std::clamp(dy + turn * dx, -1, 1);
                dx = ndx;
                dy = ndy;
                if (dx == 0 && dy == 0)
                    dy = 1;
            }
        }
        pad(x, y);
    }
    return picture;
}

IndexedPicture argyle(const ContentPalette& palette)
{
    // Diamonds of two wines, crossed by fine diagonal stitching.
    const Ramp& wine = palette.ramp("wine");
    constexpr int kW = 40;
    constexpr int kH = 24;
    return fullScreen([&](int x, int y) {
        const int cx = x / kW;
        const int cy = y / kH;
        // fx and fy are 0 at the cell's centre and 1 at its left and top edges, so fx + fy < 1 is
        // a diamond touching the middle of each side.
        const double fx = std::abs((x % kW) - kW / 2.0) / (kW / 2.0);
        const double fy = std::abs((y % kH) - kH / 2.0) / (kH / 2.0);
        const bool inside = fx + fy < 1.0;
        // Tone flips between a diamond and its surround, and again from cell to cell. In cell (0,
        // 0) the diamond is dark and the corners light; in cell (1, 0) it is the reverse.
        const bool dark = ((cx + cy) % 2 == 0) == inside;
        // A step in x adds 24 and the remainder runs to 480, so each family of lines marks one
        // pixel in 20 along a row. The 100000 keeps the second sum positive: it can fall to -7960,
        // and a negative remainder would pass the < 24 test.
        const bool stitch = (x * kH + y * kW) % (kW * kH / 2) < 24 || (x * kH - y * kW + 100000) % (kW * kH / 2) < 24;
        if (stitch && (x + y) % 3 != 0)
            return static_cast<std::uint8_t>(wine.first + 6);
        const double grain = fractalNoise(x, y, 5, 1, 29);
        return ditheredShade(wine, (dark ? 0.12 : 0.3) + grain * 0.1, x, y);
    });
}

IndexedPicture steelPlates(const ContentPalette& palette)
{
    // Brushed plates, bevelled and riveted at their corners.
    const Ramp& steel = palette.ramp("steel");
    constexpr int kPlateW = 80;
    constexpr int kPlateH = 50;
    IndexedPicture picture = fullScreen([&](int x, int y) {
        // Scaling x by 0.05 stretches the second noise twentyfold sideways, which makes the long
        // brush strokes; the first adds fine speckle.
        const double brush = valueNoise(x, y, 1.0, 37) * 0.35 + valueNoise(x * 0.05, y, 1.0, 39) * 0.65;
        const double plate = latticeValue(x / kPlateW, y / kPlateH, 41);
        return ditheredShade(steel, 0.18 + plate * 0.1 + brush * 0.16, x, y);
    });
    for (int py = 0; py < 200; py += kPlateH)
        for (int px = 0; px < 320; px += kPlateW) {
            bevelFrame(picture, px, py, kPlateW, kPlateH, static_cast<std::uint8_t>(steel.first + 7),
                       static_cast<std::uint8_t>(steel.first));
            // The offsets leave 5 pixels on either side of a 2-pixel rivet: 80 - 7 = 73 covers
            // columns 73 and 74, with 75 to 79 free.
            for (const auto& [rx, ry] : {std::pair{5, 5}, {kPlateW - 7, 5}, {5, kPlateH - 7}, {kPlateW - 7, kPlateH - 7}}) {
                fillRect(picture, px + rx, py + ry, 2, 2, static_cast<std::uint8_t>(steel.first + 8));
                putPixel(picture, px + rx, py + ry, static_cast<std::uint8_t>(steel.first + 10));
                putPixel(picture, px + rx + 1, py + ry + 1, static_cast<std::uint8_t>(steel.first + 3));
                // This pixel lies outside the rivet's square, as its shadow on the plate.
                putPixel(picture, px + rx + 2, py + ry + 2, static_cast<std::uint8_t>(steel.first + 1));
            }
        }
    return picture;
}
