// The playfield: the layout from the pictures' sizes, a level built on screen, and bricks losing
// their hit points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/globals.h"
#include "gfx/image.h"
#include "levels/level_set.h"
#include "platform/headless/headless_machine.h"
#include "support/game_fixture.h"
#include "world/playfield.h"
#include "world/sprite.h"

using namespace testing_support;

namespace {

// The fields a layout test expects of one sprite. A null image stands for a sprite without a
// picture, as the walls are.
struct Geometry {
    SpriteKind kind;
    int value, x, y, width, height;
    const Image* image;
};

// Uses EXPECT throughout, so one run reports every field that differs. The text in what tells the
// sprites apart when this is called in a loop. Images are compared by address, not by their
// pixels.
void expectGeometry(const Sprite& sprite, const Geometry& g, const std::string& what)
{
    EXPECT_EQ(sprite.kind, g.kind) << what;
    EXPECT_EQ(sprite.value, g.value) << what;
    EXPECT_EQ(sprite.x, g.x) << what;
    EXPECT_EQ(sprite.y, g.y) << what;
    EXPECT_EQ(sprite.width, g.width) << what;
    EXPECT_EQ(sprite.height, g.height) << what;
    EXPECT_EQ(sprite.image, g.image) << what;
}

// Game row y is screen row y + 1.
std::uint8_t screenAt(int x, int gameY) { return headless::screen()[static_cast<std::size_t>((gameY + 1) * 320 + x)]; }

// The fixture background's pixel, as writeBackground draws it.
std::uint8_t backgroundAt(int x, int y) { return static_cast<std::uint8_t>(100 + (x + y) % 50); }

// The sprites, pictures and counters are globals shared by all tests, so they are reset on both
// sides of each test. The directory is a member, so it exists before SetUp runs and is destroyed
// only after TearDown.
class PlayfieldTest : public ::testing::Test {
protected:
    void SetUp() override { resetGame(); }
    void TearDown() override { resetGame(); }

    // Starts up with a single level of one brick, for tests that need the layout but build no
    // level. A failing ASSERT here leaves only this helper; the calling test still goes on.
    void loadPictures(const PictureSizes& sizes = {})
    {
        writeFixedPictures(sizes);
        writeBackground("data/BACK1.PCX");
        writeLevelFile({{"data\\BACK1.PCX", mapWith({{0, 1}})}});
        ASSERT_TRUE(startUpToLevelSet());
    }

    // Pictures, layout and a level set of the given maps, all on BACK1.PCX unless named.
    void loadLevels(const std::vector<LevelText>& levels, const PictureSizes& sizes = {})
    {
        writeFixedPictures(sizes);
        writeLevelFile(levels);
        ASSERT_TRUE(startUpToLevelSet());
    }

    TempGameDir dir;
};

// ----- layout

struct LayoutCase {
    // Also serves as the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    PictureSizes sizes;
    // The expected status top is 199 less the status bar's height: 199 - 20 = 179 and 199 - 31 =
    // 168.
    int statusTop;
    // Worked upwards from the status top. For the fixture sizes the paddle is at 179 - 6 = 173 and
    // the ball at 173 - 5 = 168; across, each is centred on its own width, (320 - 38) / 2 = 141
    // and (320 - 5) / 2 = 157.
    int ballX, ballY, paddleX, paddleY;
};

class LayoutTest : public PlayfieldTest, public ::testing::WithParamInterface<LayoutCase> {};

// Runs layoutPlayfield on its own, without a level set: the test loads the pictures itself, so a
// wrong place can only come from the layout or the picture sizes.
TEST_P(LayoutTest, GivesEverySpriteItsPlace)
{
    const LayoutCase& c = GetParam();
    const PictureSizes& s = c.sizes;
    writeFixedPictures(s);
    // One picture of each kind is enough: the first brick picture gives all 200 bricks their size
    // and their starting image.
    const std::pair<Image*, const char*> pictures[] = {{&statusImage, "data\\STATUS.PCX"},
                                                       {&paddleImage, "data\\BARRE.PCX"},
                                                       {&ballImage, "data\\BALLE.PCX"},
                                                       {&brickImages[0], "data\\BRIQUE0.PCX"}};
    for (const auto& [image, name] : pictures)
        ASSERT_TRUE(image->loadPcx(name));
    // Flags the layout must leave alone.
    brickSprites[17].active = 0;
    ballSprite.active = 0;

    layoutPlayfield();

    EXPECT_EQ(statusTop(), c.statusTop);
    expectGeometry(ballSprite, {SpriteKind::Ball, 0, c.ballX, c.ballY, s.ballW, s.ballH, &ballImage}, "ball");
    expectGeometry(paddleSprite, {SpriteKind::Paddle, 0, c.paddleX, c.paddleY, s.paddleW, s.paddleH, &paddleImage},
                   "paddle");
    EXPECT_EQ(ballSprite.y + ballSprite.height, paddleSprite.y);  // resting on the paddle
    EXPECT_EQ(paddleSprite.y + paddleSprite.height, c.statusTop);  // resting on the status bar
    expectGeometry(wallSprites[0], {SpriteKind::Wall, 0, -1, -1, 322, 1, nullptr}, "top wall");
    expectGeometry(wallSprites[1], {SpriteKind::Wall, 1, 320, 0, 1, 199, nullptr}, "right wall");
    // Only the bottom wall depends on the pictures, through the status top. The other three have
    // the same geometry in both cases.
    expectGeometry(wallSprites[2], {SpriteKind::Wall, 2, -1, c.statusTop, 322, 14, nullptr}, "bottom wall");
    expectGeometry(wallSprites[3], {SpriteKind::Wall, 3, -1, 0, 1, 199, nullptr}, "left wall");
    // Twenty bricks to a row at a fixed pitch of 16 x 8, whatever the size of the picture. Brick
    // 21, for example, is in column 1 of row 1, at (16, 8).
    for (int i = 0; i < 200; ++i)
        expectGeometry(brickSprites[static_cast<std::size_t>(i)],
                       {SpriteKind::Brick, 0, (i % 20) * 16, (i / 20) * 8, s.brickW, s.brickH, &brickImages[0]},
                       "brick " + std::to_string(i));

    EXPECT_EQ(brickSprites[17].active, 0);
    EXPECT_EQ(ballSprite.active, 0);
    EXPECT_EQ(brickSprites[18].active, 1);
    // The layout fills in sprites that are already linked, so the list must still run from the
    // ball to the last wall.
    EXPECT_EQ(spriteList.head, &ballSprite);
    EXPECT_EQ(spriteList.tail, &wallSprites[3]);
    // Laying out only sets fields; not a pixel may reach the screen.
    EXPECT_TRUE(std::all_of(headless::screen().begin(), headless::screen().end(), [](auto p) { return p == 0; }));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LayoutTest,
    ::testing::Values(
        // Status bar 20 high, paddle 38 x 6, ball 5 x 5, bricks 16 x 8.
        LayoutCase{"FixturePictures", PictureSizes{}, 179, 157, 168, 141, 173},
        // Odd widths truncate toward zero: (320 - 51) / 2 = 134, (320 - 7) / 2 = 156.
        LayoutCase{"OddSizes", PictureSizes{320, 31, 51, 9, 7, 4, 14, 7}, 168, 156, 155, 134, 159}),
    [](const auto& param) { return std::string(param.param.what); });

// With the status top at 179 and a height of 14 the last row inside is 179 + 14 - 1 = 192. Across,
// the wall runs from -1 to 320, so both screen edges are covered.
TEST_F(PlayfieldTest, BottomWallCoversTheStatusBarsTopFourteenRows)
{
    loadPictures();
    EXPECT_EQ(statusTop(), 179);
    Sprite& bottom = wallSprites[2];
    EXPECT_TRUE(containsPoint(bottom, 0, 179));
    EXPECT_TRUE(containsPoint(bottom, 319, 192));
    EXPECT_FALSE(containsPoint(bottom, 0, 193));
    EXPECT_FALSE(containsPoint(bottom, 0, 178));
    // The side walls reach row 198 whatever the status bar's height.
    EXPECT_TRUE(containsPoint(wallSprites[1], 320, 198));
    EXPECT_FALSE(containsPoint(wallSprites[1], 320, 199));
}

// The 20 x 10 cells of 16 x 8 cover 320 x 80 pixels exactly, so each point must have one owner: 0
// would be a gap, 2 an overlap. ASSERT stops at the first bad point instead of reporting up to
// 25600 of them.
TEST_F(PlayfieldTest, FullSizeBricksTileRowsZeroToSeventyNine)
{
    loadPictures();
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 320; ++x) {
            const int owners = static_cast<int>(std::count_if(brickSprites.begin(), brickSprites.end(), [&](const Sprite& b) {
                return containsPoint(b, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
            }));
            ASSERT_EQ(owners, 1) << x << "," << y;
        }
    EXPECT_FALSE(containsPoint(brickSprites[199], 319, 80));
}

// The picture grows to 20 x 10 while the pitch stays 16 x 8, so neighbours share pixels. The
// ball's top left corner is then in several bricks at once, and the order of the list decides
// which is returned.
TEST_F(PlayfieldTest, LargerBricksOverlapAndTheLowerIndexIsReportedFirst)
{
    PictureSizes sizes;
    sizes.brickW = 20;
    sizes.brickH = 10;
    loadPictures(sizes);
    // (17, 9) lies in bricks 0 (0..19 x 0..9), 1 (16..35 x 0..9), 20 and 21.
    EXPECT_EQ(findCollision(ballSprite, 17, 9), &brickSprites[0]);
    brickSprites[0].active = 0;
    EXPECT_EQ(findCollision(ballSprite, 17, 9), &brickSprites[1]);
}

// A 12 x 6 picture in a 16 x 8 cell leaves columns 12 to 15 and rows 6 and 7 of the cell free. The
// two points probe one gap each: (13, 2) to the right of brick 0 and (3, 7) below it.
TEST_F(PlayfieldTest, SmallerBricksLeaveGapsBetweenCells)
{
    PictureSizes sizes;
    sizes.brickW = 12;
    sizes.brickH = 6;
    loadPictures(sizes);
    EXPECT_TRUE(containsPoint(brickSprites[0], 11, 5));
    for (const Sprite& brick : brickSprites) {
        ASSERT_FALSE(containsPoint(brick, 13, 2));
        ASSERT_FALSE(containsPoint(brick, 3, 7));
    }
}

// ----- building a level

TEST_F(PlayfieldTest, LoadLevelDrawsBackgroundStatusBarAndBricks)
{
    // Each pair is a cell index and its hit points; the cells not named are empty.
    std::string map = mapWith({{0, 1}, {21, 2}, {199, 3}, {100, 5}, {101, 9}});
    loadLevels({{"data\\BACK1.PCX", map}});
    bricksLeft = 77;  // whatever the previous level left
    loadLevel();

    // Counts bricks, not hit points, which would add up to 20. It also starts afresh rather than
    // adding to the 77.
    EXPECT_EQ(bricksLeft, 5);
    EXPECT_EQ(backgroundImage.width, 320);
    // Background on game rows 0 to 178 (screen rows 1 to 179), then the status bar to row 199.
    for (int x = 0; x < 320; ++x)
        ASSERT_EQ(headless::screen()[static_cast<std::size_t>(x)], 0) << x;  // screen row 0
    EXPECT_EQ(screenAt(5, 100), backgroundAt(5, 100));
    EXPECT_EQ(screenAt(319, 178), backgroundAt(319, 178));
    EXPECT_EQ(screenAt(0, 179), 10);
    EXPECT_EQ(screenAt(319, 198), 10);
    // Bricks in their cells, each with the picture of its hit points.
    EXPECT_EQ(screenAt(0, 0), 41);
    EXPECT_EQ(screenAt(15, 7), 41);
    // Cell 21 is column 1 of row 1, so this looks 3 pixels into it both ways. Cell 199 below is
    // column 19 of row 9, probed at its last pixel, (319, 79).
    EXPECT_EQ(screenAt(16 + 3, 8 + 3), 42);
    EXPECT_EQ(screenAt(19 * 16 + 15, 9 * 8 + 7), 43);
    // 5 and 9 hit points: solid, but no picture to draw.
    EXPECT_EQ(screenAt(2, 5 * 8 + 2), backgroundAt(2, 42));
    EXPECT_EQ(screenAt(16 + 2, 5 * 8 + 2), backgroundAt(18, 42));
    // Empty cells show the background.
    EXPECT_EQ(screenAt(40, 2), backgroundAt(40, 2));

    for (int i = 0; i < 200; ++i) {
        const Sprite& brick = brickSprites[static_cast<std::size_t>(i)];
        // The map is text with one digit for each cell, so the hit points are the character less
        // '0'.
        const int v = map[static_cast<std::size_t>(i)] - '0';
        ASSERT_EQ(brick.value, v) << i;
        ASSERT_EQ(brick.active, v != 0 ? 1 : 0) << i;
    }
    EXPECT_EQ(brickSprites[21].image, &brickImages[1]);
    // Five hit points still have an entry in brickImages, though one without pixels to draw; nine
    // have no entry at all, hence the null image below.
    EXPECT_EQ(brickSprites[100].image, &brickImages[4]);
    EXPECT_EQ(brickSprites[101].image, nullptr);
    // Ball and paddle are the serve's business.
    EXPECT_NE(screenAt(ballSprite.x + 2, ballSprite.y + 2), 30);
    EXPECT_NE(screenAt(paddleSprite.x, paddleSprite.y), 20);
    // The layout is untouched.
    EXPECT_EQ(brickSprites[21].x, 16);
    // Loading a level changes a brick's value, flag and image only. Place and size remain those of
    // the layout, so the layout has to come first.
    EXPECT_EQ(brickSprites[21].width, 16);
}

// Brick 0 is in the first map only, brick 1 is in both with different hit points, and brick 2 is
// in the second only. Together they show that a load sets every cell rather than only the filled
// ones.
TEST_F(PlayfieldTest, EmptyCellsOfAReloadedLevelAreSwitchedOffAgain)
{
    loadLevels({{"data\\BACK1.PCX", mapWith({{0, 1}, {1, 1}})}, {"data\\BACK2.PCX", mapWith({{1, 2}, {2, 3}})}});
    gotoLevel(0);
    EXPECT_EQ(currentLevel, 0);
    gotoLevel(1);
    EXPECT_EQ(currentLevel, 1);
    EXPECT_EQ(bricksLeft, 2);
    EXPECT_EQ(brickSprites[0].active, 0);
    EXPECT_EQ(brickSprites[0].value, 0);
    EXPECT_EQ(brickSprites[1].value, 2);
    EXPECT_EQ(brickSprites[2].active, 1);
    EXPECT_EQ(screenAt(3, 3), backgroundAt(3, 3));  // the old brick is under the new background
}

// Two loads allocate twice but free once, since the first finds no background to replace. Loading
// the same picture again still allocates anew.
TEST_F(PlayfieldTest, EachLoadReplacesTheBackgroundsPixels)
{
    loadLevels({{"data\\BACK1.PCX", mapWith({{0, 1}})}, {"data\\BACK1.PCX", mapWith({{0, 1}})}});
    // Drops the events of the start-up, whose pictures would otherwise be counted too.
    headless::clearEvents();
    gotoLevel(0);
    gotoLevel(1);
    int allocations = 0, frees = 0;
    for (const auto& event : headless::events()) {
        allocations += event.kind == headless::Event::Kind::Alloc;
        frees += event.kind == headless::Event::Kind::Free;
    }
    EXPECT_EQ(allocations, 2);
    EXPECT_EQ(frees, 1);
}

TEST_F(PlayfieldTest, AllZeroMapShowsNoBrickAndLeavesNoneToHit)
{
    loadLevels({{"data\\BACK1.PCX", mapWith({{0, 1}})}});
    // The map is emptied in memory, after the level file has been read, so the test doesn't depend
    // on how the reader takes a map without bricks.
    std::fill(levelSet.brickMap[0], levelSet.brickMap[0] + 200, std::uint8_t{0});
    // A stale count, to show that the load brings it to 0 instead of leaving it.
    bricksLeft = 3;
    loadLevel();
    EXPECT_EQ(bricksLeft, 0);
    EXPECT_TRUE(std::all_of(brickSprites.begin(), brickSprites.end(), [](const Sprite& b) { return b.active == 0; }));
    EXPECT_EQ(screenAt(0, 0), backgroundAt(0, 0));
}

// The level must still be built when its picture is missing: the bricks come from the new map, the
// background from the level before.
TEST_F(PlayfieldTest, BackgroundThatFailsToOpenKeepsThePreviousOne)
{
    loadLevels({{"data\\BACK1.PCX", mapWith({{0, 1}})}, {"data\\BACK2.PCX", mapWith({{0, 1}})}});
    gotoLevel(0);
    // Kept to prove that the same buffer is still held; an equal picture loaded again could look
    // the same on screen.
    const std::uint8_t* pixels = backgroundImage.pixels;
    std::filesystem::remove("data/BACK2.PCX");
    // Blanks the screen, so that the background found below must have been drawn by the second
    // load and not left over from the first.
    headless::mutableScreen().fill(0);
    gotoLevel(1);
    EXPECT_EQ(backgroundImage.pixels, pixels);
    EXPECT_EQ(screenAt(100, 100), backgroundAt(100, 100));  // built on the picture held
    EXPECT_EQ(bricksLeft, 1);
}

// A background too narrow to fill the play area is left out as a whole, not drawn in part: even x
// = 10, which the picture does cover, stays 0.
TEST_F(PlayfieldTest, NarrowBackgroundIsNotDrawnButTheRestIs)
{
    writePicture("data/SMALL.PCX", solidPicture(200, 200, 99));
    loadLevels({{"data\\SMALL.PCX", mapWith({{5, 1}})}});
    loadLevel();
    EXPECT_EQ(screenAt(10, 100), 0);         // 320 x 179 cannot come from a 200-wide picture
    EXPECT_EQ(screenAt(5 * 16, 0), 41);      // the brick
    EXPECT_EQ(screenAt(0, 190), 10);         // the status bar
}

// ----- hit points

TEST_F(PlayfieldTest, ThreePointBrickGoesThreeTwoOneGone)
{
    loadLevels({{"data\\BACK1.PCX", mapWith({{45, 3}, {46, 1}})}});
    gotoLevel(0);
    Sprite& brick = brickSprites[45];
    // Brick 45 is column 5 of row 2, so its cell is 80..95 across and 16..23 down, and the probe
    // is at (84, 20).
    const int x = 5 * 16 + 4, y = 2 * 8 + 4;
    EXPECT_EQ(screenAt(x, y), 43);
    EXPECT_EQ(bricksLeft, 2);

    hitBrick(brick);
    EXPECT_EQ(brick.value, 2);
    EXPECT_EQ(brick.image, &brickImages[1]);
    EXPECT_EQ(screenAt(x, y), 42);
    hitBrick(brick);
    EXPECT_EQ(brick.value, 1);
    EXPECT_EQ(brick.image, &brickImages[0]);
    EXPECT_EQ(screenAt(x, y), 41);
    // Two hits have changed the brick but not the count; it drops only when the last hit point
    // goes.
    EXPECT_EQ(bricksLeft, 2);

    // At (84, 20) a 4 x 4 ball ends at (87, 23), so all four corners stay inside this one cell.
    // The later query can then return null only because the brick is gone.
    ballSprite.width = ballSprite.height = 4;
    EXPECT_EQ(findCollision(ballSprite, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), &brick);
    hitBrick(brick);
    EXPECT_EQ(brick.active, 0);
    EXPECT_EQ(bricksLeft, 1);
    // The last hit must put back the background over the whole cell, not just where the ball
    // struck.
    for (int by = 16; by < 24; ++by)
        for (int bx = 80; bx < 96; ++bx)
            ASSERT_EQ(screenAt(bx, by), backgroundAt(bx, by)) << bx << "," << by;
    EXPECT_EQ(screenAt(96, 16), 41);  // the neighbour is untouched
    EXPECT_EQ(findCollision(ballSprite, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), nullptr);
    // The level's map still holds the full hit points.
    EXPECT_EQ(levelSet.brickMap[0][45], 3);
}

// Values 5 and 4 have picture entries with nothing in them, so the cell goes on showing the
// background until the value reaches 3 and the first real picture is drawn.
TEST_F(PlayfieldTest, FivePointBrickIsInvisibleUntilItsSecondHit)
{
    loadLevels({{"data\\BACK1.PCX", mapWith({{0, 5}})}});
    gotoLevel(0);
    Sprite& brick = brickSprites[0];
    EXPECT_EQ(screenAt(4, 4), backgroundAt(4, 4));
    ballSprite.width = ballSprite.height = 2;
    EXPECT_EQ(findCollision(ballSprite, 4, 4), &brick);  // solid all the same
    hitBrick(brick);
    EXPECT_EQ(brick.value, 4);
    EXPECT_EQ(screenAt(4, 4), backgroundAt(4, 4));
    hitBrick(brick);
    EXPECT_EQ(brick.value, 3);
    EXPECT_EQ(screenAt(4, 4), 43);
}

// Five hits take the value from 9 to 4 without a change on screen; the sixth makes it 3 and the
// brick appears. The count stays at 1 throughout, as the brick is never destroyed.
TEST_F(PlayfieldTest, NinePointBrickStaysInvisibleDownToThree)
{
    loadLevels({{"data\\BACK1.PCX", mapWith({{0, 9}})}});
    gotoLevel(0);
    Sprite& brick = brickSprites[0];
    for (int v = 8; v >= 4; --v) {
        hitBrick(brick);
        ASSERT_EQ(brick.value, v);
        ASSERT_EQ(screenAt(4, 4), backgroundAt(4, 4)) << v;
    }
    hitBrick(brick);
    EXPECT_EQ(screenAt(4, 4), 43);
    EXPECT_EQ(bricksLeft, 1);
}

// A hit that leaves the brick standing draws the next picture straight over the last one, without
// restoring the background first. Pixels of index 0 are skipped, so colour 43 remains in the left
// half.
TEST_F(PlayfieldTest, NewPictureIsDrawnOverTheOldOneWhereItIsTransparent)
{
    writeFixedPictures();
    // The two-point picture has a hole of index 0 in its left half.
    IndexedPicture two = solidPicture(16, 8, 42);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            two.pixels[static_cast<std::size_t>(y * 16 + x)] = 0;
    // Written after writeFixedPictures and before the start-up, so that it replaces the plain
    // two-point picture before the pictures are loaded.
    writePicture("data/BRIQUE1.PCX", two);
    writeLevelFile({{"data\\BACK1.PCX", mapWith({{0, 3}})}});
    ASSERT_TRUE(startUpToLevelSet());
    gotoLevel(0);
    hitBrick(brickSprites[0]);
    EXPECT_EQ(screenAt(2, 2), 43);   // the old picture still shows through
    EXPECT_EQ(screenAt(12, 2), 42);
}

// Hit points v use entry v - 1. Zero has no entry before the first, and anything from 6 up lies
// past the fifth, so both must give null rather than an address outside the array.
TEST_F(PlayfieldTest, BrickPicturesStopAtTheFiveEntries)
{
    EXPECT_EQ(brickImageFor(1), &brickImages[0]);
    EXPECT_EQ(brickImageFor(3), &brickImages[2]);
    EXPECT_EQ(brickImageFor(5), &brickImages[4]);
    for (const int v : {0, 6, 9, 255})
        EXPECT_EQ(brickImageFor(static_cast<std::uint8_t>(v)), nullptr) << v;
}

}  // namespace
