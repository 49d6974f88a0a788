// The table of background recipes that levels.txt names.
#include "content/backgrounds.h"

const std::vector<NamedRecipe>& backgroundRecipes()
{
    static const std::vector<NamedRecipe> recipes{
        {"dawn-sky", dawnSky},         {"slate-tiles", slateTiles}, {"starfield", starfield},
        {"plasma", plasma},            {"ocean-waves", oceanWaves}, {"sand-stripes", sandStripes},
        {"circuit-board", circuitBoard}, {"tunnel", tunnel},        {"argyle", argyle},
        {"sunset", sunset},            {"lava", lava},              {"marble", marble},
        {"aurora", aurora},            {"steel-plates", steelPlates}, {"nebula", nebula},
    };
    return recipes;
}

BackgroundRecipe findBackgroundRecipe(const std::string& name)
{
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
