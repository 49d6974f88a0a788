// The table of background recipes that levels.txt names, and the drawing steps they share.
#include "content/backgrounds.h"

#include <utility>

#include "content/canvas.h"
#include "content/noise.h"

// Resolves a recipe name to a function and supplies the pixel loops that recipes draw with. A
// lookup walks the table and returns a plain function pointer, which the caller then runs with a
// palette. A recipe usually starts from fullScreen, which allocates the picture, and may then
// change it in place with scatterStars or overlay. Those two need a finished picture, and
// whichever runs later covers the earlier one.
const std::vector<NamedRecipe>& backgroundRecipes()
{
    static const std::vector<NamedRecipe> recipes{
        {"dawn-sky", dawnSky},         {"slate-tiles", slateTiles}, {"starfield", starfield},
        {"plasma", plasma},            {"ocean-waves", oceanWaves}, {"sand-stripes", sandStripes},
        {"circuit-board", circuitBoard}, {"tunnel", tunnel},        {"argyle", argyle},
        {"sunset", sunset},            {"lava", lava},              {"marble", marble},
        {"aurora", aurora},            {"steel-plates", steelPlates}, {"nebula", nebula},
        {"deep-sea", deepSea},         {"moon-dunes", moonDunes},   {"synthwave", synthwave},
        {"spiral-galaxy", spiralGalaxy}, {"thunderstorm", thunderstorm}, {"ice-cave", iceCave},
        {"wood-planks", woodPlanks},   {"honeycomb", honeycomb},    {"stained-glass", stainedGlass},
        {"contour-map", contourMap},
    };
    return recipes;
}

BackgroundRecipe findBackgroundRecipe(const std::string& name)
{
    // The match is exact, so case matters, and the first entry wins if a name appears twice.
    for (const NamedRecipe& recipe : backgroundRecipes())
        if (name == recipe.name)
            return recipe.make;
    return nullptr;
}

IndexedPicture fullScreen(const std::function<std::uint8_t(int x, int y)>& shade)
{
    IndexedPicture picture{320, 200, std::vector<std::uint8_t>(320 * 200)};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            picture.pixels[static_cast<std::size_t>(y * 320 + x)] = shade(x, y);
    return picture;
}

// Stars over a picture already drawn: mostly single dim points, a few bright ones with a cross.
void scatterStars(IndexedPicture& picture, const Ramp& night, std::uint32_t seed, int count)
{
    ContentRandom random(seed);
    for (int i = 0; i < count; ++i) {
        const int x = random.below(320);
        const int y = random.below(200);
        const double brightness = random.unit();
        // Squaring keeps most stars dim: brightness 0.5 gives (1 - 0.25) * 6 = 4.5, cut to 4
        // shades below the ramp's top.
        const int shade = night.count - 1 - static_cast<int>((1.0 - brightness * brightness) * 6);
        putPixel(picture, x, y, static_cast<std::uint8_t>(night.first + shade));
        // Above 0.93 the drop is 0, so the centre has the top shade and the arms sit four below
        // it.
        if (brightness > 0.93)
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                putPixel(picture, x + dx, y + dy, static_cast<std::uint8_t>(night.first + shade - 4));
    }
}

// Only negative results are skipped; 0 is a colour like any other and is written.
void overlay(IndexedPicture& picture, const std::function<int(int x, int y)>& shade)
{
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (const int colour = shade(x, y); colour >= 0)
                picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = static_cast<std::uint8_t>(colour);
}
