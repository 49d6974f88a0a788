// The state line kept for a recording's end: at every keep the line the state gives then, however
// the bricks changed in between, and not what the game did after it.
#include <gtest/gtest.h>

#include "base/game_state.h"
#include "base/globals.h"
#include "shell/state_line.h"
#include "support/game_fixture.h"
#include "world/playfield.h"
#include "world/sprite.h"

using namespace testing_support;

TEST(StateLine, TheKeptLineIsTheLineAtTheKeepWhateverTheBricksDidBetween)
{
    resetGame();
    TempGameDir dir;
    writeFixedPictures();
    writeBackground("data/BACK1.PCX");
    writeLevelFile({{"data\\BACK1.PCX", mapWith({{0, 2}, {5, 1}, {199, 9}})},
                    {"data\\BACK1.PCX", mapWith({{1, 3}, {5, 1}})}});
    ASSERT_TRUE(startUpToLevelSet());
    keepStateLine();
    EXPECT_EQ(keptStateLine(1), stateLine(1)) << "after the layout";
    const auto keptMatches = [](const char* after) {
        keepStateLine();
        keepStateLine();  // nothing changed since: the same
        EXPECT_EQ(keptStateLine(7), stateLine(7)) << after;
    };
    gotoLevel(0);
    keptMatches("a level loaded");
    hitBrick(brickSprites[0]);
    keptMatches("a brick down to 1");
    hitBrick(brickSprites[0]);
    hitBrick(brickSprites[5]);
    keptMatches("two bricks gone");
    gotoLevel(1);
    keptMatches("the next level");
    const std::string atTheKeep = stateLine(9);
    hitBrick(brickSprites[1]);
    setPosition(ballSprite, 40, 50);
    ++lives;
    EXPECT_EQ(keptStateLine(9), atTheKeep) << "the game went on after the keep";
    resetGame();
}
