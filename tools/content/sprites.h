// The small pictures (bricks, paddle, ball, speed box) from the text grids of sprites.txt.
#pragma once

#include <map>
#include <string>

#include "common/pcx_writer.h"
#include "content/asset_text.h"
#include "content/content_palette.h"

// Each "sprite NAME RAMP" entry as a picture, by NAME (the file name without .PCX).
std::map<std::string, IndexedPicture> spritesFromAssets(const AssetFile& file, const ContentPalette& palette);
