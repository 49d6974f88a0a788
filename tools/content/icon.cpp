// The application icon, drawn from the pictures of the default content.
#include "content/icon.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "content/asset_text.h"
#include "content/backgrounds.h"
#include "content/canvas.h"
#include "content/content_palette.h"
#include "content/levels.h"
#include "content/sprites.h"
#include "platform/png_file.h"

namespace {

// Composes a small square scene from a level background and sprites, then resamples it to each
// icon size and writes the results as PNG files. iconScene works in palette indices, and colours
// enter only in iconPixels, which also rounds the corners through the alpha channel. writeIcons
// builds the scene once and derives every size straight from it, so no size inherits the rounding
// of another.
const IndexedPicture& named(const std::map<std::string, IndexedPicture>& sprites, const std::string& name)
{
    const auto found = sprites.find(name);
    if (found == sprites.end())
        throw std::runtime_error("the icon needs the sprite " + name);
    return found->second;
}

// Index 0 is transparent, as the game's blitter has it.
void blit(IndexedPicture& onto, const IndexedPicture& picture, int x, int y)
{
    // Parts that overhang the scene are dropped by putPixel.
    for (int j = 0; j < picture.height; ++j)
        for (int i = 0; i < picture.width; ++i)
            if (const std::uint8_t colour = pixelAt(picture, i, j); colour != 0)
                putPixel(onto, x + i, y + j, colour);
}

// How much of the pixel (x, y) of a size x size square lies inside its rounded corners, from 4 x 4
// samples.
double cornerCoverage(int x, int y, int size)
{
    const double radius = size * 0.14;
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel, evenly about its centre.
            const double px = x + (sx + 0.5) / 4;
            const double py = y + (sy + 0.5) / 4;
            // This is how far the sample lies beyond the straight part of the edge, and 0 between
            // the corners. Only in a corner square are both dx and dy above 0, so only there can
            // the circle test fail.
            const double dx = std::max({radius - px, px - (size - radius), 0.0});
            const double dy = std::max({radius - py, py - (size - radius), 0.0});
            // The comparison adds 0 or 1. For size 16 the radius is 2.24, and in pixel (0, 0) 3 of
            // the 16 samples pass, which gives a coverage of 0.1875 and an alpha of 48.
            inside += dx * dx + dy * dy <= radius * radius;
        }
    return inside / 16.0;
}

}  // namespace

IndexedPicture iconScene(const IndexedPicture& background, const std::map<std::string, IndexedPicture>& sprites)
{
    // Where the first level's sky turns warm, under the left block of its bricks.
    constexpr int kBackgroundX = 40;
    constexpr int kBackgroundY = 96;
    // The window spans x 40 to 103 and y 96 to 159 of the background. pixelAt does not check its
    // place, so the background must reach at least that far.
    IndexedPicture scene = blankPicture(kIconScene, kIconScene, 0);
    for (int y = 0; y < kIconScene; ++y)
        for (int x = 0; x < kIconScene; ++x)
            putPixel(scene, x, y, pixelAt(background, kBackgroundX + x, kBackgroundY + y));

    const char* rows[] = {"BRIQUE2", "BRIQUE1", "BRIQUE0"};
    for (int row = 0; row < 3; ++row) {
        const IndexedPicture& brick = named(sprites, rows[row]);
        // The division counts whole bricks only; any strip left over at the right keeps the
        // background.
        for (int column = 0; column < kIconScene / brick.width; ++column)
            if (row != 2 || column != 2)  // the brick the ball has just knocked out
                blit(scene, brick, column * brick.width, 4 + row * brick.height);
    }
    const IndexedPicture& paddle = named(sprites, "BARRE");
    const IndexedPicture& ball = named(sprites, "BALLE");
    // On the 4-pixel grid where they can, so that the 16-pixel icon stays crisp.
    blit(scene, ball, 36, 36);
    // Centred, then moved 4 pixels left: a paddle 40 wide would start at x = 8.
    blit(scene, paddle, (kIconScene - paddle.width) / 2 - 4, 52);
    return scene;
}

std::vector<std::uint8_t> iconPixels(const IndexedPicture& scene, const PcxColourTable& colours, int size)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4));
    // Each icon pixel averages the scene's pixels under it, weighted by how much of each it covers.
    const double step = static_cast<double>(scene.width) / size;
    // One step serves both directions, so the scene has to be square. At size 48 it is 4/3, and
    // icon pixel 1 covers 1.33 to 2.67, taking two thirds each of scene pixels 1 and 2. At size
    // 128 it is 0.5, and each icon pixel falls within a single scene pixel.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum[3] = {0, 0, 0};
            double weight = 0;
            const double left = x * step, right = left + step, top = y * step, bottom = top + step;
            // The tests against the scene's size matter at the far edges, where rounding could put
            // right or bottom slightly past the last pixel.
            for (int sy = static_cast<int>(top); sy < scene.height && sy < bottom; ++sy)
                for (int sx = static_cast<int>(left); sx < scene.width && sx < right; ++sx) {
                    const double w = (std::min<double>(sx + 1, right) - std::max<double>(sx, left)) *
                                     (std::min<double>(sy + 1, bottom) - std::max<double>(sy, top));
                    const std::uint8_t index = pixelAt(scene, sx, sy);
                    for (int c = 0; c < 3; ++c)
                        sum[c] += w * colours[static_cast<std::size_t>(index * 3 + c)];
                    weight += w;
                }
            std::uint8_t* out = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
            // Dividing by the summed weight makes this a true average at any size; at size 128 the
            // weight is only 0.25.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(std::lround(sum[c] / weight));
            // Coverage goes into alpha alone and the colours are not scaled by it, since PNG
            // stores unpremultiplied colour.
            out[3] = static_cast<std::uint8_t>(std::lround(255 * cornerCoverage(x, y, size)));
        }
    return rgba;
}

void writeIcons(const std::string& assetDir, const std::string& iconDir)
{
    const std::filesystem::path assets(assetDir);
    const ContentPalette palette = ContentPalette::fromAssets(readAssetFile((assets / "palette.txt").string()));
    const auto sprites = spritesFromAssets(readAssetFile((assets / "sprites.txt").string()), palette);
    const std::vector<LevelSource> levels = levelsFromAssets(readAssetFile((assets / "levels.txt").string()));
    // levelsFromAssets refuses an empty list and unknown recipes, so front() and the call through
    // the recipe both hold here.
    const IndexedPicture scene = iconScene(findBackgroundRecipe(levels.front().recipe)(palette), sprites);
    for (const int size : kIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(iconDir) / "hicolor" / name / "apps";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "brickfall.png").string();
        if (!writePngRgba(path, size, size, iconPixels(scene, palette.fileTable(), size)))
            throw std::runtime_error(path + ": cannot write");
    }
}
