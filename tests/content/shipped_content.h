// Test support: the build tree's game directory as the current directory, and its pictures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/load_failure.h"
#include "gfx/image.h"
#include "gfx/palette.h"
#include "levels/level_set.h"
#include "support/game_fixture.h"

class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::resetGame();
        // Taken before the change below, since TearDown needs it to put the process back for the
        // tests that follow.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(BRICKFALL_GAME_DIR);
    }

    // Runs after each test, whether or not that test loaded a level set.
    void TearDown() override
    {
        freeLevelSet();
        std::filesystem::current_path(previous_);
    }

    // The DOS paths of the backgrounds, as DATA.BIN names them.
    static std::vector<std::string> backgroundPaths()
    {
        std::vector<std::string> paths;
        // A failed load gives an empty list and no test failure of its own, so callers must check
        // that the list is not empty before looping over it.
        if (!loadLevelSet())
            return paths;
        // Each path is copied into a string, so the list stays valid after the level set is freed.
        for (int i = 0; i < levelCount; ++i)
            paths.emplace_back(levelSet.backgroundPath[static_cast<std::size_t>(i)].data());
        return paths;
    }

    // Rows lie width bytes apart. There is no bounds check, so x and y must be inside the picture.
    static std::uint8_t pixel(const Image& image, int x, int y) { return image.pixels[y * image.width + x]; }

    static int countIndexIn(const Image& image, int x, int y, int w, int h, std::uint8_t index)
    {
        int count = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                count += pixel(image, i, j) == index;
        return count;
    }

private:
    std::filesystem::path previous_;
};
