// The shipped DATA.BIN: read by the game's own reader, every background present, written as
// DOS text, a climb from easy to hidden bricks, bricks that stand out on the background behind
// them, and nothing that brickfall-check would warn of.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "check/diagnostics.h"
#include "check/game_directory_check.h"
#include "shipped_content.h"

namespace {

using ShippedLevels = ShippedContent;

TEST_F(ShippedLevels, LevelSetLoadsWithEveryBackgroundPresent)
{
    ASSERT_TRUE(loadLevelSet()) << lastLoadFailure();
    EXPECT_EQ(levelCount, 25) << "the most the game takes";
    std::set<std::string> backgrounds;
    for (int i = 0; i < levelCount; ++i) {
        backgrounds.insert(levelSet.backgroundPath[static_cast<std::size_t>(i)].data());
        const std::uint8_t* map = levelSet.brickMap[static_cast<std::size_t>(i)];
        int bricks = 0;
        for (int cell = 0; cell < 200; ++cell) {
            // Only 1 to 5 hit points have a picture entry, the last two of them empty.
            EXPECT_LE(map[cell], 5) << "level " << i + 1 << " cell " << cell;
            bricks += map[cell] != 0;
        }
        EXPECT_GT(bricks, 0) << "level " << i + 1;
    }
    EXPECT_EQ(static_cast<int>(backgrounds.size()), levelCount) << "each level has a background of its own";
}

TEST_F(ShippedLevels, EachLevelHasALayoutOfItsOwnAndTheSetClimbsToHiddenBricks)
{
    ASSERT_TRUE(loadLevelSet()) << lastLoadFailure();
    std::set<std::string> layouts;
    int firstHiddenFour = 0;
    int firstHiddenFive = 0;
    for (int i = 0; i < levelCount; ++i) {
        const std::uint8_t* map = levelSet.brickMap[static_cast<std::size_t>(i)];
        layouts.insert(std::string(map, map + 200));
        const std::uint8_t most = *std::max_element(map, map + 200);
        if (i == 0) {
            EXPECT_EQ(most, 1) << "the first level is of single bricks";
        }
        if (most >= 4 && firstHiddenFour == 0)
            firstHiddenFour = i + 1;
        if (most >= 5 && firstHiddenFive == 0)
            firstHiddenFive = i + 1;
    }
    EXPECT_EQ(static_cast<int>(layouts.size()), levelCount);
    // Hidden bricks come late, five-point ones later still, and the last level has some.
    EXPECT_GE(firstHiddenFour, 15);
    EXPECT_GT(firstHiddenFive, firstHiddenFour);
    EXPECT_EQ(*std::max_element(levelSet.brickMap[24], levelSet.brickMap[24] + 200), 5);
}

TEST_F(ShippedLevels, CheckerFindsNothingToReport)
{
    // What brickfall-check --werror passes on: no error and no warning.
    std::vector<std::string> lines;
    for (const Diagnostic& diagnostic : checkGameDirectory().report.inOrder())
        lines.push_back(formatDiagnostic(diagnostic, true));
    EXPECT_EQ(lines, std::vector<std::string>{});
}

TEST_F(ShippedLevels, DataBinIsDosTextAsALevelDesignerWritesIt)
{
    const std::string text = testing_support::readFile("DATA.BIN");
    ASSERT_TRUE(loadLevelSet()) << lastLoadFailure();
    std::string expected = std::to_string(levelCount) + "\r\n\r\n";
    for (int i = 0; i < levelCount; ++i) {
        expected += std::string(levelSet.backgroundPath[static_cast<std::size_t>(i)].data()) + "\r\n";
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 20; ++column)
                expected += static_cast<char>('0' + levelSet.brickMap[static_cast<std::size_t>(i)][row * 20 + column]);
            expected += "\r\n";
        }
    }
    EXPECT_EQ(text, expected);
    EXPECT_EQ(std::string(levelSet.backgroundPath[0].data()), "data\\LEVEL01.PCX");
}

TEST_F(ShippedLevels, BricksStandOutOnEveryBackground)
{
    // Mean brightness difference, pixel by pixel, between each brick and the background under it,
    // in the 6-bit intensities the player sees.
    ASSERT_TRUE(loadLevelSet()) << lastLoadFailure();
    Palette colours{};
    ASSERT_TRUE(colours.loadPcxPalette("data\\STATUS.PCX"));
    auto luma = [&](std::uint8_t index) {
        return 0.299 * colours.rgb[index * 3u] + 0.587 * colours.rgb[index * 3u + 1] +
               0.114 * colours.rgb[index * 3u + 2];
    };
    std::array<Image, 3> bricks;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(bricks[static_cast<std::size_t>(i)].loadPcx(("data\\BRIQUE" + std::to_string(i) + ".PCX").c_str()));
    for (int level = 0; level < levelCount; ++level) {
        Image background;
        ASSERT_TRUE(background.loadPcx(levelSet.backgroundPath[static_cast<std::size_t>(level)].data()));
        ASSERT_EQ(background.width * background.height, 320 * 200) << "level " << level + 1;
        for (int cell = 0; cell < 200; ++cell) {
            const std::uint8_t hitPoints = levelSet.brickMap[static_cast<std::size_t>(level)][cell];
            if (hitPoints == 0 || hitPoints > 3)
                continue;
            const Image& brick = bricks[hitPoints - 1u];
            double sum = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 16; ++x)
                    sum += std::abs(luma(pixel(brick, x, y)) - luma(pixel(background, cell % 20 * 16 + x, cell / 20 * 8 + y)));
            EXPECT_GE(sum / 128, 10.0) << "level " << level + 1 << " cell " << cell;
        }
    }
}

}  // namespace
