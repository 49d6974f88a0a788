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

// Sets each pixel for which shade(x, y) gives a colour; -1 leaves it as it is.
void overlay(IndexedPicture& picture, const std::function<int(int x, int y)>& shade);

// Stars over a picture already drawn: mostly single dim points, a few bright ones with a cross.
void scatterStars(IndexedPicture& picture, const Ramp& night, std::uint32_t seed, int count);

// The recipes, by the look they give (backgrounds_smooth.cpp: gradients, noise and waves;
// backgrounds_patterned.cpp: tiles, stripes, circuits and plates; backgrounds_scenes.cpp: places;
// backgrounds_crafted.cpp: wood, honeycomb, stained glass and a contour map).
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
IndexedPicture deepSea(const ContentPalette& palette);
IndexedPicture moonDunes(const ContentPalette& palette);
IndexedPicture synthwave(const ContentPalette& palette);
IndexedPicture spiralGalaxy(const ContentPalette& palette);
IndexedPicture thunderstorm(const ContentPalette& palette);
IndexedPicture iceCave(const ContentPalette& palette);
IndexedPicture woodPlanks(const ContentPalette& palette);
IndexedPicture honeycomb(const ContentPalette& palette);
IndexedPicture stainedGlass(const ContentPalette& palette);
IndexedPicture contourMap(const ContentPalette& palette);
