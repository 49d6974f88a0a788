// The application icon: a corner of the first level, drawn from the game's own pictures.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/pcx_writer.h"

// The sizes of the hicolor theme that the icon is written at (192 and 512 for the web page too).
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 192, 256, 512};

// The icon's scene, kIconScene pixels square, in the content's palette: three rows of bricks
// (one knocked out) over the first level's background, the ball on its way up, the paddle.
inline constexpr int kIconScene = 64;
IndexedPicture iconScene(const IndexedPicture& background, const std::map<std::string, IndexedPicture>& sprites);

// Reads the sources in `assetDir` and writes the icon as ICON_DIR/hicolor/NxN/apps/brickfall.png
// at every size; throws AssetError on a mistake in the sources, std::runtime_error when a file
// cannot be written.
void writeIcons(const std::string& assetDir, const std::string& iconDir);

// The scene as a size x size RGBA picture with rounded corners: whole multiples of the scene
// keep its pixels sharp, smaller sizes average them.
std::vector<std::uint8_t> iconPixels(const IndexedPicture& scene, const PcxColourTable& colours, int size);
