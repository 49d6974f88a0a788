// The game's 206 sprites in their list, the point tests, drawing a sprite, and the collision
// query's list-order priority.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/globals.h"
#include "gfx/image.h"
#include "platform/headless/headless_machine.h"
#include "support/game_fixture.h"
#include "world/sprite.h"

using namespace testing_support;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { resetGame(); }  // every sprite active, 0 x 0 at (0, 0): hit by nothing
    // The picture belongs to the fixture and not to the game's globals, so it is freed here.
    void TearDown() override
    {
        picture.freeImage();
        resetGame();
    }

    // Takes int so that tests can pass plain numbers; the values have to fit in 16 bits. Only the
    // place goes through setPosition, the size is written directly. The flag and the image are
    // left as they are.
    static void place(Sprite& sprite, int x, int y, int w, int h)
    {
        setPosition(sprite, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        sprite.width = static_cast<std::int16_t>(w);
        sprite.height = static_cast<std::int16_t>(h);
    }

    TempGameDir dir;
    Image picture;
};

// 2 + 200 + 4 sprites. The walks may collect one more than 206, so a list that is too long fails
// the comparison, while one linked into a ring still ends.
TEST_F(SpriteTest, ListHoldsThe206SpritesInConstructionOrder)
{
    std::vector<const Sprite*> expected = {&ballSprite, &paddleSprite};
    for (const Sprite& brick : brickSprites)
        expected.push_back(&brick);
    for (const Sprite& wall : wallSprites)
        expected.push_back(&wall);

    std::vector<const Sprite*> forward;
    for (const Sprite* s = spriteList.head; s != nullptr && forward.size() <= 206; s = s->next)
        forward.push_back(s);
    EXPECT_EQ(forward, expected);

    std::vector<const Sprite*> backward;
    for (const Sprite* s = spriteList.tail; s != nullptr && backward.size() <= 206; s = s->prev)
        backward.push_back(s);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, expected);
    EXPECT_EQ(spriteList.head->prev, nullptr);
    EXPECT_EQ(spriteList.tail->next, nullptr);
}

// The numbers matter beyond their names: the layout stores a wall's side as its value, 0 for the
// top, then clockwise to 3 for the left.
TEST_F(SpriteTest, KindAndWallSideCodes)
{
    EXPECT_EQ(static_cast<int>(SpriteKind::Ball), 0);
    EXPECT_EQ(static_cast<int>(SpriteKind::Paddle), 1);
    EXPECT_EQ(static_cast<int>(SpriteKind::Wall), 3);
    EXPECT_EQ(static_cast<int>(SpriteKind::Brick), 4);
    EXPECT_EQ(static_cast<int>(WallSide::Top), 0);
    EXPECT_EQ(static_cast<int>(WallSide::Right), 1);
    EXPECT_EQ(static_cast<int>(WallSide::Bottom), 2);
    EXPECT_EQ(static_cast<int>(WallSide::Left), 3);
}

// ----- the point tests

struct PointCase {
    const char* what;
    int px, py;
    bool inside;
};

// Joins the game fixture, for its reset and place(), with the parameter interface, so each point
// runs as a test of its own.
class ContainsPointTest : public SpriteTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(ContainsPointTest, EdgesAreInsideAndOnePixelBeyondIsNot)
{
    // The rectangle 10..14 across, 20..22 down.
    const PointCase& c = GetParam();
    // The last pixels inside are 10 + 5 - 1 = 14 across and 20 + 3 - 1 = 22 down, so 15 and 23 are
    // the first ones out.
    place(brickSprites[0], 10, 20, 5, 3);
    const auto px = static_cast<std::int16_t>(c.px);
    const auto py = static_cast<std::int16_t>(c.py);
    EXPECT_EQ(containsPoint(brickSprites[0], px, py), c.inside);
    // pointInRect answers 1 or 0 where containsPoint answers a bool; all three forms have to agree
    // on each point.
    EXPECT_EQ(pointInRect(px, py, 10, 20, 5, 3), c.inside ? 1 : 0);
    EXPECT_EQ(pointInRect(px, py, Rect16{10, 20, 5, 3}), c.inside ? 1 : 0);
    // The point test is pure geometry. Passing over inactive sprites is the work of findCollision.
    brickSprites[0].active = 0;  // not looked at
    EXPECT_EQ(containsPoint(brickSprites[0], px, py), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Points, ContainsPointTest,
                         ::testing::Values(PointCase{"top_left_corner", 10, 20, true},
                                           PointCase{"bottom_right_corner", 14, 22, true},
                                           PointCase{"top_right_corner", 14, 20, true},
                                           PointCase{"bottom_left_corner", 10, 22, true},
                                           PointCase{"middle", 12, 21, true},
                                           PointCase{"left_of_the_left_edge", 9, 21, false},
                                           PointCase{"right_of_the_right_edge", 15, 21, false},
                                           PointCase{"above_the_top_edge", 12, 19, false},
                                           PointCase{"below_the_bottom_edge", 12, 23, false},
                                           PointCase{"beyond_the_bottom_right_corner", 15, 23, false}),
                         [](const auto& param) { return std::string(param.param.what); });

// With a width of 0 the far edge is 10 + 0 - 1 = 9, to the left of the near edge at 10, so neither
// 9 nor 10 can satisfy both.
TEST_F(SpriteTest, ZeroWidthOrHeightContainsNothing)
{
    place(brickSprites[0], 10, 20, 0, 3);
    EXPECT_FALSE(containsPoint(brickSprites[0], 10, 20));
    EXPECT_FALSE(containsPoint(brickSprites[0], 9, 20));
    place(brickSprites[0], 10, 20, 4, 0);
    EXPECT_FALSE(containsPoint(brickSprites[0], 10, 20));
    EXPECT_EQ(pointInRect(0, 0, 0, 0, 0, 0), 0);
}

TEST_F(SpriteTest, NegativePlacesAndSixteenBitSums)
{
    place(wallSprites[0], -1, -1, 322, 1);  // the top wall
    EXPECT_TRUE(containsPoint(wallSprites[0], -1, -1));
    // The far edge is -1 + 322 - 1 = 320, one pixel beyond the screen on either side. With a
    // height of 1 the wall is row -1 alone, so (0, 0) is outside.
    EXPECT_TRUE(containsPoint(wallSprites[0], 320, -1));
    EXPECT_FALSE(containsPoint(wallSprites[0], 321, -1));
    EXPECT_FALSE(containsPoint(wallSprites[0], 0, 0));
    // x + width - 1 wraps in 16 bits: the far edge is then below x and nothing is inside.
    EXPECT_EQ(pointInRect(32767, 0, 32767, 0, 2, 1), 0);
    EXPECT_EQ(pointInRect(32767, 0, 32767, 0, 1, 1), 1);
}

// ----- place, switch off, draw

TEST_F(SpriteTest, SetPositionAndDeactivateChangeOnlyTheirFields)
{
    place(brickSprites[7], 1, 2, 3, 4);
    setPosition(brickSprites[7], -5, 300);
    EXPECT_EQ(brickSprites[7].x, -5);
    // A place below the screen is stored as given, without clamping.
    EXPECT_EQ(brickSprites[7].y, 300);
    EXPECT_EQ(brickSprites[7].width, 3);
    deactivate(brickSprites[7]);
    EXPECT_EQ(brickSprites[7].active, 0);
    // Switching off only clears the flag; the links stay, so the sprite keeps its rank in the list
    // if it is switched on again.
    EXPECT_EQ(brickSprites[6].next, &brickSprites[7]);  // still in the list
    EXPECT_EQ(brickSprites[7].next, &brickSprites[8]);
    EXPECT_TRUE(std::all_of(headless::screen().begin(), headless::screen().end(), [](auto p) { return p == 0; }));
}

TEST_F(SpriteTest, DrawSpriteDrawsThePicturesOwnSizeAtItsPlace)
{
    writePicture("pic.pcx", solidPicture(6, 2, 77));
    ASSERT_TRUE(picture.loadPcx("pic.pcx"));
    place(ballSprite, 100, 50, 2, 1);  // smaller than the picture
    ballSprite.image = &picture;
    drawSprite(ballSprite);
    const auto& screen = headless::screen();
    // 6 x 2 pixels, though the sprite is only 2 x 1: drawing goes by the picture, and the sprite's
    // size serves the collision tests.
    EXPECT_EQ(std::count(screen.begin(), screen.end(), 77), 12);
    // Game row 50 is screen row 51. The last pixel, at (105, 51) in the game, is on screen row 52.
    EXPECT_EQ(screen[51 * 320 + 100], 77);
    EXPECT_EQ(screen[52 * 320 + 105], 77);
}

TEST_F(SpriteTest, SpriteWithoutAPictureIsNeverDrawn)
{
    place(wallSprites[1], 320, 0, 1, 199);
    drawSprite(wallSprites[1]);
    EXPECT_TRUE(std::all_of(headless::screen().begin(), headless::screen().end(), [](auto p) { return p == 0; }));
}

// ----- the collision query

TEST_F(SpriteTest, PaddleIsReportedBeforeABrick)
{
    place(ballSprite, 0, 0, 4, 4);
    place(paddleSprite, 100, 100, 20, 5);
    place(brickSprites[0], 90, 100, 12, 8);  // ball at (99, 100) touches both
    // The ball's first corner, (99, 100), is in the brick and only its right corner, (102, 100),
    // is in the paddle. The paddle still wins, because the query goes sprite by sprite and tries
    // all corners on each.
    EXPECT_EQ(findCollision(ballSprite, 99, 100), &paddleSprite);
}

// Brick 150 holds the ball's top left corner, (18, 9), and brick 21 only the bottom right one,
// (21, 12). The index decides, not the corner or the place on screen.
TEST_F(SpriteTest, LowerBrickIsReportedBeforeAHigherOne)
{
    place(ballSprite, 0, 0, 4, 4);
    place(brickSprites[150], 16, 8, 16, 8);
    place(brickSprites[21], 20, 10, 16, 8);
    EXPECT_EQ(findCollision(ballSprite, 18, 9), &brickSprites[21]);
    brickSprites[21].active = 0;  // an inactive brick is passed over; the walk goes on
    EXPECT_EQ(findCollision(ballSprite, 18, 9), &brickSprites[150]);
}

TEST_F(SpriteTest, BrickIsReportedBeforeAWallAndTheTopWallBeforeTheLeft)
{
    place(ballSprite, 0, 0, 4, 4);
    place(wallSprites[0], -1, -1, 322, 1);
    place(wallSprites[3], -1, 0, 1, 199);
    place(brickSprites[199], 0, 0, 16, 8);
    // From (-1, -1) the ball has a corner in all three: (2, 2) in the brick, (-1, -1) in the top
    // wall and (-1, 2) in the left wall. Five rows down only the left wall is reached.
    EXPECT_EQ(findCollision(ballSprite, -1, -1), &brickSprites[199]);
    brickSprites[199].active = 0;
    EXPECT_EQ(findCollision(ballSprite, -1, -1), &wallSprites[0]);
    EXPECT_EQ(findCollision(ballSprite, -1, 5), &wallSprites[3]);
}

// The ball's other corners lie 4 to the right and 3 down. Each of the four hits puts just one
// corner on a corner pixel of the brick, such as 46 + 4 = 50 and 47 + 3 = 50; the three misses are
// one pixel further out.
TEST_F(SpriteTest, EachCornerOfTheMoverIsTested)
{
    place(ballSprite, 0, 0, 5, 4);
    place(brickSprites[3], 50, 50, 10, 10);
    EXPECT_EQ(findCollision(ballSprite, 59, 59), &brickSprites[3]);  // left top
    EXPECT_EQ(findCollision(ballSprite, 59, 47), &brickSprites[3]);  // left bottom
    EXPECT_EQ(findCollision(ballSprite, 46, 59), &brickSprites[3]);  // right top
    EXPECT_EQ(findCollision(ballSprite, 46, 47), &brickSprites[3]);  // right bottom
    EXPECT_EQ(findCollision(ballSprite, 60, 50), nullptr);
    EXPECT_EQ(findCollision(ballSprite, 45, 50), nullptr);
    EXPECT_EQ(findCollision(ballSprite, 50, 46), nullptr);
}

// Only the mover's four corners are tested, so a sprite between them goes unseen. Here they are at
// 100 and 119 both ways, and the brick spans only rows 105 to 108.
TEST_F(SpriteTest, SpriteWhollyInsideTheMoverIsNotFound)
{
    place(ballSprite, 0, 0, 20, 20);
    place(brickSprites[10], 105, 105, 4, 4);
    EXPECT_EQ(findCollision(ballSprite, 100, 100), nullptr);
    // Nor one that crosses it without holding a corner.
    place(brickSprites[10], 95, 105, 40, 4);
    EXPECT_EQ(findCollision(ballSprite, 100, 100), nullptr);
}

TEST_F(SpriteTest, MoverNeverFindsItselfAndGetsItsFlagBack)
{
    place(ballSprite, 30, 30, 5, 5);
    // Put exactly on top of the ball, which comes first in the list and would be returned if the
    // mover were not left out.
    place(brickSprites[0], 30, 30, 5, 5);
    EXPECT_EQ(findCollision(ballSprite, 30, 30), &brickSprites[0]);
    EXPECT_EQ(ballSprite.active, 1);
    EXPECT_EQ(findCollision(ballSprite, 200, 150), nullptr);
    EXPECT_EQ(ballSprite.active, 1);
    // A mover switched off stays switched off, and any other value of the flag is kept too.
    ballSprite.active = 0;
    EXPECT_EQ(findCollision(ballSprite, 30, 30), &brickSprites[0]);
    EXPECT_EQ(ballSprite.active, 0);
    ballSprite.active = 7;
    EXPECT_EQ(findCollision(ballSprite, 200, 150), nullptr);
    EXPECT_EQ(ballSprite.active, 7);
}

TEST_F(SpriteTest, QueryChangesNothingElse)
{
    place(ballSprite, 0, 0, 5, 5);
    place(brickSprites[5], 40, 40, 16, 8);
    brickSprites[6].active = 0;
    // The place passed in is only tried out: the ball itself must still be at 0 afterwards, and
    // moving it is left to the caller.
    findCollision(ballSprite, 42, 42);
    EXPECT_EQ(brickSprites[5].x, 40);
    EXPECT_EQ(brickSprites[5].active, 1);
    EXPECT_EQ(brickSprites[6].active, 0);
    EXPECT_EQ(ballSprite.x, 0);
    EXPECT_EQ(spriteList.head, &ballSprite);
    EXPECT_EQ(spriteList.tail, &wallSprites[3]);
}

}  // namespace
