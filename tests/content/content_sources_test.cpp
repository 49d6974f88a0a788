// The generator refuses sources that would make content the game cannot use, naming the place.
#include <gtest/gtest.h>

#include <string>

#include "content/asset_text.h"
#include "content/levels.h"
#include "support/game_fixture.h"

namespace {

std::string row(const std::string& cells) { return cells + "\n"; }

// Rows of 20 dots, the full width of a map, so that a case fails for its row count or its missing
// bricks and not for the width.
std::string emptyRows(int n)
{
    std::string rows;
    for (int i = 0; i < n; ++i)
        rows += row("....................");
    return rows;
}

// The message is only a part of the expected error text, looked up with find, so a case may leave
// out the file name and line.
struct BadLevels {
    const char* what;
    std::string text;
    const char* message;
};

TEST(ContentSources, BadLevelSourcesAreRefusedWithTheirLine)
{
    // A valid level of one brick row and nine empty ones, which also serves as the building block
    // of the 26-level case.
    const std::string good = "level dawn-sky\n" + row("..11111111111111....") + emptyRows(9);
    const BadLevels cases[] = {
        {"no bricks", "level dawn-sky\n" + emptyRows(10), "levels.txt:1: a level without bricks"},
        {"a short row", "level dawn-sky\n" + row("111") + emptyRows(9), "levels.txt:1: a map row is 20 cells"},
        {"nine rows", "level dawn-sky\n" + row("11111111111111111111") + emptyRows(8),
         "levels.txt:1: a map has 10 rows, not 9"},
        {"a letter", "level dawn-sky\n" + row("1111111111111111111x") + emptyRows(9), "a dot or a digit"},
        {"an unknown background", "# a comment\nlevel moonscape\n" + row("11111111111111111111") + emptyRows(9),
         "levels.txt:2: no background recipe is named moonscape"},
        {"26 levels", [&] {
             // Each copy is valid by itself, so only the number of levels, one over the limit of
             // 25, can be refused.
             std::string many;
             for (int i = 0; i < 26; ++i)
                 many += good;
             return many;
         }(),
         "1 to 25 levels"},
    };
    testing_support::TempGameDir dir;
    for (const BadLevels& bad : cases) {
        testing_support::writeFile("levels.txt", bad.text);
        try {
            levelsFromAssets(readAssetFile("levels.txt"));
            ADD_FAILURE() << bad.what << " was accepted";
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos)
                << bad.what << ": " << error.what();
        }
    }
    // The good level is accepted, even twice with the same background, so the refusals above come
    // from what each case changed.
    testing_support::writeFile("levels.txt", good + good);
    EXPECT_EQ(levelsFromAssets(readAssetFile("levels.txt")).size(), 2u);
}

TEST(ContentSources, LevelFileNamesEachBackgroundByItsDosPath)
{
    // 199 empty cells and a 3 make the 200 cells of a map, with the one brick in the last cell.
    const LevelSource level{"dawn-sky", std::string(199, '0') + "3"};
    const std::string text = levelFileText({level, level});
    // 23 characters: the count and a blank line take 5, the path 16 and its line end 2.
    EXPECT_EQ(text.substr(0, 23), "2\r\n\r\ndata\\LEVEL01.PCX\r\n");
    EXPECT_NE(text.find("\r\ndata\\LEVEL02.PCX\r\n"), std::string::npos);
    // The last 22 characters are one row of 20 digits and its CR LF.
    EXPECT_EQ(text.substr(text.size() - 22), "00000000000000000003\r\n");
    // The index counts from 0 and the file name from 1. This path has a forward slash, unlike the
    // one written inside the level file.
    EXPECT_EQ(backgroundFileName(11), "data/LEVEL12.PCX");
}

}  // namespace
