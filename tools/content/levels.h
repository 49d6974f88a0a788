// The levels from levels.txt, and DATA.BIN written from them the way a level designer writes it.
#pragma once

#include <string>
#include <vector>

#include "content/asset_text.h"

inline constexpr int kMapColumns = 20;
inline constexpr int kMapRows = 10;
inline constexpr int kMostLevels = 25;

struct LevelSource {
    std::string recipe;  // the background recipe's name
    std::string cells;   // 200 digits, row after row: 0 no brick, 1 to 9 its hit points
};

// "level RECIPE" entries, each with 10 rows of 20 cells (a dot or 0 for no brick, 1 to 9 its hit
// points). Throws on a map of the wrong size, a level without bricks, an unknown recipe, or
// more levels than the game holds.
std::vector<LevelSource> levelsFromAssets(const AssetFile& file);

// The DOS path by which DATA.BIN names level i's background (from 0): data\LEVEL01.PCX, ...
std::string backgroundDosPath(int level);

// The same file on the host, relative to the game directory: data/LEVEL01.PCX, ...
std::string backgroundFileName(int level);

// The count line, a blank line, then per level its background's path and ten lines of twenty
// digits; CR LF line ends.
std::string levelFileText(const std::vector<LevelSource>& levels);
