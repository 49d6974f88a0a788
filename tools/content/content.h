// The whole default content: the ten fixed pictures, the level backgrounds and DATA.BIN.
#pragma once

#include <string>

// Reads the sources in `assetDir` (palette.txt, font.txt, sprites.txt, dialogs.txt, levels.txt)
// and writes DATA.BIN and data/*.PCX into `gameDir`, creating it. Returns the number of levels;
// throws AssetError on a mistake in the sources, std::runtime_error when a file cannot be written.
int writeContent(const std::string& assetDir, const std::string& gameDir);
