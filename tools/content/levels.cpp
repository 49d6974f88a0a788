// Level maps from levels.txt, and the text of DATA.BIN.
#include "content/levels.h"

#include <algorithm>
#include <cstdio>

#include "content/backgrounds.h"

// Parses the level maps and writes them out again as the text of DATA.BIN. levelsFromAssets joins
// the checked rows of a map into one string of cells, and levelFileText cuts that string back into
// rows, so both depend on kMapRows and kMapColumns. Paths are not stored but made from a level's
// position in the list.
std::vector<LevelSource> levelsFromAssets(const AssetFile& file)
{
    std::vector<LevelSource> levels;
    for (const AssetEntry& entry : file.entries) {
        if (entry.keyword != "level" || entry.words.size() != 1)
            assetFail(entry, "expected: level RECIPE");
        if (findBackgroundRecipe(entry.words[0]) == nullptr)
            assetFail(entry, "no background recipe is named " + entry.words[0]);
        if (entry.rows.size() != kMapRows)
            assetFail(entry, "a map has " + std::to_string(kMapRows) + " rows, not " + std::to_string(entry.rows.size()));
        LevelSource level{entry.words[0], {}};
        for (const std::string& row : entry.rows) {
            if (row.size() != kMapColumns || row.find_first_not_of(".0123456789") != std::string::npos)
                assetFail(entry, "a map row is 20 cells, each a dot or a digit: " + row);
            // A dot and a typed 0 both become '0', the empty cell that the test for bricks below
            // looks for.
            for (const char c : row)
                level.cells += c == '.' ? '0' : c;
        }
        if (std::all_of(level.cells.begin(), level.cells.end(), [](char c) { return c == '0'; }))
            assetFail(entry, "a level without bricks can never be cleared");
        levels.push_back(std::move(level));
    }
    if (levels.empty() || levels.size() > kMostLevels)
        throw AssetError(file.path + ": the game takes 1 to " + std::to_string(kMostLevels) + " levels");
    return levels;
}

std::string backgroundDosPath(int level)
{
    char name[32];
    // Levels count from 0 in the code and from 1 in the names, so level 0 gives LEVEL01.
    std::snprintf(name, sizeof name, "data\\LEVEL%02d.PCX", level + 1);
    return name;
}

std::string backgroundFileName(int level)
{
    std::string name = backgroundDosPath(level);
    // Only the separators differ from the path in DATA.BIN, so the file written and the file named
    // there stay in step.
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

std::string levelFileText(const std::vector<LevelSource>& levels)
{
    // The count and a blank line come first, then for each level its path and its rows. With 20
    // columns, row 2 starts at cell 40.
    std::string text = std::to_string(levels.size()) + "\r\n\r\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        text += backgroundDosPath(static_cast<int>(i)) + "\r\n";
        for (int row = 0; row < kMapRows; ++row)
            text += levels[i].cells.substr(static_cast<std::size_t>(row * kMapColumns), kMapColumns) + "\r\n";
    }
    return text;
}
