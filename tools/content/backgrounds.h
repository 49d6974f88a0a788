// The level backgrounds: 320 x 200 pictures made by named recipes, none with a pixel of index 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/pcx_writer.h"
#include "content/content_palette.h"

using BackgroundRecipe = IndexedPicture (*)(const ContentPalette& palette);

struct NamedRecipe {
    const char* name;
    BackgroundRecipe make;
};

// Every recipe a level may name in levels.txt.
const std::vector<NamedRecipe>& backgroundRecipes();

// The recipe of that name, or nullptr.
BackgroundRecipe findBackgroundRecipe(const std::string& name);

// A 320 x 200 picture whose pixel (x, y) is shade(x, y); the recipes' common frame.
IndexedPicture fullScreen(const std::function<std::uint8_t(int x, int y)>& shade);

// The recipes, by the look they give (backgrounds_smooth.cpp: gradients, noise and waves;
// backgrounds_patterned.cpp: tiles, stripes, circuits and plates).
IndexedPicture dawnSky(const ContentPalette& palette);
IndexedPicture starfield(const ContentPalette& palette);
IndexedPicture plasma(const ContentPalette& palette);
IndexedPicture oceanWaves(const ContentPalette& palette);
IndexedPicture tunnel(const ContentPalette& palette);
IndexedPicture sunset(const ContentPalette& palette);
IndexedPicture lava(const ContentPalette& palette);
IndexedPicture marble(const ContentPalette& palette);
IndexedPicture aurora(const ContentPalette& palette);
IndexedPicture nebula(const ContentPalette& palette);
IndexedPicture slateTiles(const ContentPalette& palette);
IndexedPicture sandStripes(const ContentPalette& palette);
IndexedPicture circuitBoard(const ContentPalette& palette);
IndexedPicture argyle(const ContentPalette& palette);
IndexedPicture steelPlates(const ContentPalette& palette);
