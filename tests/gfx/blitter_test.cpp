// The blitter: one row down, index 0 left out, the range tests, the right-edge wrap, and no byte
// outside the picture or the screen, nor outside the rows it takes the screen for; and the colour
// registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "gfx/image.h"
#include "gfx/palette.h"
#include "platform/headless/headless_machine.h"
#include "platform/host/screen_change.h"
#include "platform/host/vga.h"
#include "support/game_fixture.h"

using namespace testing_support;

namespace {

constexpr std::uint8_t kMark = 0xEE;  // what the screen held before a blit

class BlitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGame();
        headless::mutableScreen().fill(kMark);
    }
    void TearDown() override { picture.freeImage(); }

    // Loads `picture` from a w x h picture whose pixel (x, y) is 1 + x + 16 * y (never 0 for the
    // sizes used here, unless `holes` puts 0 at every pixel whose x + y is odd).
    void makePicture(int w, int h, bool holes = false)
    {
        IndexedPicture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h))};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p.pixels[static_cast<std::size_t>(y * w + x)] =
                    (holes && (x + y) % 2 == 1) ? 0 : static_cast<std::uint8_t>(1 + x + 16 * y);
        writePicture("pic.pcx", p);
        ASSERT_TRUE(picture.loadPcx("pic.pcx"));
    }

    static std::uint8_t screenByte(int offset) { return headless::screen()[static_cast<std::size_t>(offset)]; }
    static std::uint8_t at(int x, int screenRow) { return screenByte(screenRow * 320 + x); }
    static int changedBytes()
    {
        return static_cast<int>(std::count_if(headless::screen().begin(), headless::screen().end(),
                                               [](auto p) { return p != kMark; }));
    }

    // The blit's rule, a pixel at a time: the w x h rectangle at (sx, sy) of `p` laid over
    // `screen` one row lower at (dx, dy), index 0 and the bytes outside either block left out.
    static void layOverAPixelAtATime(const IndexedPicture& p, int sx, int sy, int dx, int dy, int w, int h,
                                     std::vector<std::uint8_t>& screen)
    {
        for (int i = 0; w > 0 && i < h; ++i)
            for (int j = 0; j < w; ++j) {
                const int from = (sy + i) * p.width + sx + j;
                const int to = (dy + 1 + i) * 320 + dx + j;
                const std::uint8_t pixel = from < p.width * p.height ? p.pixels[static_cast<std::size_t>(from)] : 0;
                if (to >= 0 && to < 64000 && pixel != 0)
                    screen[static_cast<std::size_t>(to)] = pixel;
            }
    }

    // The screen as it is, with no rows taken for writing since.
    static host::Screen screenBefore()
    {
        host::takeScreenChange(host::vgaScreen());
        return host::vgaScreen();
    }

    // Every byte that a blit changed lies in the rows it took the framebuffer for, where a window
    // looks for what to show again.
    static bool changesFoundInTheRowsTaken(const host::Screen& before)
    {
        const host::ScreenChange found = host::takeScreenChange(before);
        const host::ScreenChange changed = host::pixelsChanged(host::vgaScreen(), before);
        for (int y = 0; y < kScreenHeight; ++y)
            if (found.row(y).first != changed.row(y).first || found.row(y).last != changed.row(y).last)
                return false;
        return true;
    }

    // Random pictures (with index 0 at about a third of the pixels when `holes`) and rectangles
    // of them drawn near the screen's edges, each checked against a byte-by-byte copy.
    void drawsWhatAPixelAtATimeDraws(bool holes)
    {
        std::mt19937 random(27);
        auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        std::vector<std::uint8_t> expected(headless::screen().begin(), headless::screen().end());
        for (int n = 0; n < 120; ++n) {
            const int width = any(1, 20), height = any(1, 10);
            IndexedPicture p{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height))};
            for (std::uint8_t& pixel : p.pixels)
                pixel = holes && any(0, 2) == 0 ? 0 : static_cast<std::uint8_t>(any(1, 255));
            writePicture("pic.pcx", p);
            ASSERT_TRUE(picture.loadPcx("pic.pcx"));
            ASSERT_EQ(picture.opaque != 0, std::count(p.pixels.begin(), p.pixels.end(), 0) == 0);
            for (int k = 0; k < 20; ++k) {
                const int sx = any(0, width), sy = any(0, height), w = any(0, width), h = any(0, height);
                const int dx = any(0, 3) == 0 ? any(-10, 10) : any(300, 330);
                const int dy = any(0, 1) == 0 ? any(-3, 3) : any(185, 199);
                layOverAPixelAtATime(p, sx, sy, dx, dy, w, h, expected);
                using S = std::int16_t;
                const host::Screen before = screenBefore();
                picture.blit(S(sx), S(sy), S(dx), S(dy), S(w), S(h));
                ASSERT_TRUE(std::equal(expected.begin(), expected.end(), headless::screen().begin()) &&
                            changesFoundInTheRowsTaken(before))
                    << width << " x " << height << " picture, " << w << " x " << h << " from (" << sx << ", " << sy
                    << ") to (" << dx << ", " << dy << ")";
            }
        }
    }

    TempGameDir dir;
    Image picture;
};

TEST_F(BlitterTest, DrawImageAtTheOriginStartsOnScreenRowOne)
{
    makePicture(4, 3);
    picture.drawImage(0, 0);
    for (int x = 0; x < 320; ++x)
        ASSERT_EQ(at(x, 0), kMark) << x;  // row 0 is never drawn from game row 0
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(at(x, y + 1), 1 + x + 16 * y) << x << "," << y;
    EXPECT_EQ(changedBytes(), 12);
}

TEST_F(BlitterTest, BlitCopiesTheSourceRectangleOneRowLower)
{
    makePicture(10, 8);
    picture.blit(2, 3, 100, 50, 4, 2);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(at(100 + j, 51 + i), 1 + (2 + j) + 16 * (3 + i)) << j << "," << i;
    EXPECT_EQ(changedBytes(), 8);
}

TEST_F(BlitterTest, IndexZeroLeavesTheScreenAsItWas)
{
    makePicture(6, 4, true);
    picture.drawImage(10, 10);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(at(10 + x, 11 + y), (x + y) % 2 ? kMark : 1 + x + 16 * y) << x << "," << y;
}

TEST_F(BlitterTest, PictureOfIndexZeroOnlyChangesNothing)
{
    writePicture("zero.pcx", solidPicture(20, 10, 0));
    ASSERT_TRUE(picture.loadPcx("zero.pcx"));
    picture.drawImage(5, 5);
    EXPECT_EQ(changedBytes(), 0);
}

TEST_F(BlitterTest, ErasingFromIndexZeroLeavesTheSpriteVisible)
{
    // A "sprite" drawn, then erased from a background that holds 0 under its left half.
    Image background;
    IndexedPicture back = solidPicture(8, 4, 9);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            back.pixels[static_cast<std::size_t>(y * 8 + x)] = 0;
    writePicture("back.pcx", back);
    ASSERT_TRUE(background.loadPcx("back.pcx"));
    makePicture(8, 4);
    picture.drawImage(0, 20);
    background.blit(0, 0, 0, 20, 8, 4);
    EXPECT_EQ(at(1, 21), 1 + 1);  // left: the sprite stays
    EXPECT_EQ(at(6, 21), 9);      // right: background again
    background.freeImage();
}

TEST_F(BlitterTest, DrawImagePartIsTheTopLeftPart)
{
    makePicture(10, 10);
    picture.drawImagePart(30, 40, 3, 2);
    EXPECT_EQ(changedBytes(), 6);
    EXPECT_EQ(at(30, 41), 1);
    EXPECT_EQ(at(32, 42), 3 + 16);
}

// ----- range tests

struct RangeCase {
    const char* what;
    int srcX, srcY, w, h;
    int drawn;  // bytes of the screen that change
};

class BlitRangeTest : public BlitterTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(BlitRangeTest, DrawsOnlyWhatPassesEveryTest)
{
    const RangeCase& c = GetParam();
    makePicture(10, 6);  // 10 x 6
    picture.blit(static_cast<std::int16_t>(c.srcX), static_cast<std::int16_t>(c.srcY), 50, 50,
                 static_cast<std::int16_t>(c.w), static_cast<std::int16_t>(c.h));
    EXPECT_EQ(changedBytes(), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Tests, BlitRangeTest,
    ::testing::Values(RangeCase{"WholePicture", 0, 0, 10, 6, 60},
                      RangeCase{"WidthZero", 0, 0, 0, 6, 0},
                      RangeCase{"HeightZero", 0, 0, 10, 0, 0},
                      RangeCase{"WidthAboveThePictures", 0, 0, 11, 1, 0},
                      RangeCase{"HeightAboveThePictures", 0, 0, 1, 7, 0},
                      RangeCase{"NegativeWidth", 0, 0, -1, 1, 0},
                      RangeCase{"NegativeHeight", 0, 0, 1, -1, 0},
                      RangeCase{"NegativeSourceX", -1, 0, 1, 1, 0},
                      RangeCase{"NegativeSourceY", 0, -1, 1, 1, 0},
                      RangeCase{"SourceXAtTheWidthPasses", 10, 0, 1, 1, 1},  // reads the next row's first pixel
                      RangeCase{"SourceXPastTheWidth", 11, 0, 1, 1, 0},
                      RangeCase{"SourceYAtTheHeightPassesWithHeightZero", 0, 6, 1, 0, 0},
                      RangeCase{"SourceYPastTheHeight", 0, 7, 1, 1, 0},
                      RangeCase{"BothAtTheEdgeWithNothingToCopy", 10, 6, 0, 0, 0}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(BlitterTest, SourceXAtTheWidthReadsOnIntoTheNextRow)
{
    makePicture(10, 6);
    picture.blit(10, 0, 50, 50, 1, 2);
    EXPECT_EQ(at(50, 51), 1 + 16);      // (0, 1)
    EXPECT_EQ(at(50, 52), 1 + 2 * 16);  // (0, 2)
}

TEST_F(BlitterTest, WiderThanTheScreenIsRefusedEvenFromAWidePicture)
{
    writePicture("wide.pcx", solidPicture(321, 1, 3));
    ASSERT_TRUE(picture.loadPcx("wide.pcx"));
    picture.blit(0, 0, 0, 0, 321, 1);
    EXPECT_EQ(changedBytes(), 0);
    picture.blit(0, 0, 0, 0, 320, 1);
    EXPECT_EQ(changedBytes(), 320);
}

TEST_F(BlitterTest, TallerThanTheScreenIsRefusedEvenFromATallPicture)
{
    makePicture(1, 201);
    picture.blit(0, 0, 0, -1, 1, 201);
    EXPECT_EQ(changedBytes(), 0);
    picture.blit(0, 0, 0, -1, 1, 200);  // game rows -1 to 198: the whole screen column
    EXPECT_EQ(changedBytes(), 200);
}

TEST_F(BlitterTest, InRangeIncludesBothEnds)
{
    EXPECT_TRUE(Image::inRange(5, 0, 5));
    EXPECT_TRUE(Image::inRange(0, 0, 5));
    EXPECT_FALSE(Image::inRange(-1, 0, 5));
    EXPECT_FALSE(Image::inRange(6, 0, 5));
    EXPECT_TRUE(Image::inRange(-32768, -32768, 32767));
    EXPECT_FALSE(Image::inRange(0, 1, 0));
}

TEST_F(BlitterTest, NeverLoadedPictureDrawsNothing)
{
    picture.drawImage(0, 0);
    picture.blit(0, 0, 0, 0, 1, 1);
    EXPECT_EQ(changedBytes(), 0);
}

// ----- the right-edge wrap, and the bytes outside the buffers

TEST_F(BlitterTest, RectanglePastColumn319ShowsAtTheLeftEdgeOneRowLower)
{
    // The ball near the right wall: a 5 x 3 rectangle at x 317 reaches columns 320 and 321.
    makePicture(5, 3);
    picture.drawImage(317, 100);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(at(317 + j, 101 + i), 1 + j + 16 * i);
        EXPECT_EQ(at(0, 102 + i), 1 + 3 + 16 * i);
        EXPECT_EQ(at(1, 102 + i), 1 + 4 + 16 * i);
    }
    EXPECT_EQ(changedBytes(), 15);
}

TEST_F(BlitterTest, SourcePastARowEndReadsTheStartOfThePicturesNextRow)
{
    // The erasing of that ball: a rectangle of the background that reaches past its last column.
    makePicture(320, 3);
    picture.blit(318, 0, 318, 10, 4, 2);
    EXPECT_EQ(at(318, 11), static_cast<std::uint8_t>(1 + 318));
    EXPECT_EQ(at(319, 11), static_cast<std::uint8_t>(1 + 319));
    EXPECT_EQ(at(0, 12), 1 + 16);  // picture (0, 1) to screen (0, 12)
    EXPECT_EQ(at(1, 12), 2 + 16);
    EXPECT_EQ(at(0, 13), 1 + 32);
}

TEST_F(BlitterTest, BytesPastTheEndOfThePicturesBlockAreLeftOut)
{
    // 4 x 3 from (3, 2): only (3, 2) lies in the block; the rest would be read beyond it.
    makePicture(4, 3);
    picture.blit(3, 2, 20, 20, 4, 3);
    EXPECT_EQ(changedBytes(), 1);
    EXPECT_EQ(at(20, 21), 1 + 3 + 32);
}

TEST_F(BlitterTest, BytesOutsideTheScreenAreLeftOutOneByOne)
{
    makePicture(4, 4);
    // Game row 197 is screen row 198: rows 198 and 199 are drawn, the two below are not.
    picture.drawImage(10, 197);
    EXPECT_EQ(changedBytes(), 8);
    EXPECT_EQ(at(10, 199), 1 + 16);
    headless::mutableScreen().fill(kMark);
    // Game row -3 starts two rows above the screen: its last two rows reach screen rows 0 and 1.
    picture.drawImage(10, -3);
    EXPECT_EQ(changedBytes(), 8);
    EXPECT_EQ(at(10, 0), 1 + 32);
    EXPECT_EQ(at(13, 1), 4 + 48);
}

TEST_F(BlitterTest, NegativeColumnStaysInsideTheScreenAsTheRowAbove)
{
    makePicture(4, 1);
    picture.drawImage(-2, 50);  // screen row 51 from column -2: the last two bytes of row 50
    EXPECT_EQ(at(318, 50), 1);
    EXPECT_EQ(at(319, 50), 2);
    EXPECT_EQ(at(0, 51), 3);
    EXPECT_EQ(at(1, 51), 4);
    headless::mutableScreen().fill(kMark);
    picture.drawImage(-3, -1);  // would start 3 bytes before the screen
    EXPECT_EQ(changedBytes(), 1);
    EXPECT_EQ(screenByte(0), 4);
}

TEST_F(BlitterTest, EveryRectangleDrawsWhatAPixelAtATimeDraws)
{
    // Pictures narrower than a word and wider, with holes, drawn from any place in range to any
    // place near the screen's edges: the screen must end as a byte-by-byte copy would leave it.
    drawsWhatAPixelAtATimeDraws(true);
}

TEST_F(BlitterTest, PicturesWithoutHolesDrawWhatAPixelAtATimeDraws)
{
    // The same for pictures that hold no index 0, which the blitter copies without looking.
    drawsWhatAPixelAtATimeDraws(false);
}

TEST_F(BlitterTest, NarrowPicturesDrawnWholeAnywhereDrawWhatAPixelAtATimeDraws)
{
    // The ball: pictures at most a word wide, with holes or without, drawn whole at any place,
    // the screen's first and last bytes included, where their rows cannot all go as words.
    std::mt19937 random(62);
    auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<std::uint8_t> expected(headless::screen().begin(), headless::screen().end());
    for (int n = 0; n < 80; ++n) {
        const int width = any(1, 8), height = any(1, 8);
        const int holes = any(0, 3);  // index 0 at none, or about a third, of the pixels
        IndexedPicture p{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height))};
        for (std::uint8_t& pixel : p.pixels)
            pixel = holes != 0 && any(0, 2) == 0 ? 0 : static_cast<std::uint8_t>(any(1, 255));
        writePicture("pic.pcx", p);
        ASSERT_TRUE(picture.loadPcx("pic.pcx"));
        for (int k = 0; k < 30; ++k) {
            const int dx = any(-9, 328);
            const int dy = any(0, 2) == 0 ? any(-9, 9) : any(0, 2) == 0 ? any(185, 199) : any(-9, 199);
            layOverAPixelAtATime(p, 0, 0, dx, dy, width, height, expected);
            const host::Screen before = screenBefore();
            picture.drawImage(static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy));
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), headless::screen().begin()) &&
                        changesFoundInTheRowsTaken(before))
                << width << " x " << height << " picture at (" << dx << ", " << dy << ")";
        }
    }
}

TEST_F(BlitterTest, AScreenNobodyWatchesIsLeftAsItWas)
{
    makePicture(6, 6);
    headless::setScreenWatched(false);
    picture.drawImage(10, 10);
    clearScreen(7);
    EXPECT_EQ(changedBytes(), 0);
    headless::setScreenWatched(true);
    picture.drawImage(10, 10);
    EXPECT_EQ(changedBytes(), 36);
}

TEST_F(BlitterTest, PictureFreedBeforeTheBlitDrawsNothing)
{
    makePicture(4, 4);
    picture.freeImage();
    picture.drawImage(0, 0);
    EXPECT_EQ(changedBytes(), 0);
}

// ----- the whole screen and the colour registers

TEST_F(BlitterTest, ClearScreenSetsEveryByte)
{
    clearScreen(7);
    EXPECT_TRUE(std::all_of(headless::screen().begin(), headless::screen().end(), [](auto p) { return p == 7; }));
}

TEST_F(BlitterTest, ColourRegistersTakeThePaletteInIndexOrder)
{
    Palette palette{};
    for (std::size_t i = 0; i < 768; ++i)
        palette.rgb[i] = static_cast<std::uint8_t>((i * 5 + i / 3) % 64);
    palette.setDacPalette();
    const auto& registers = headless::colourRegisters();
    EXPECT_TRUE(std::equal(palette.rgb.begin(), palette.rgb.end(), registers.begin()));

    // A screen byte of value k shows in the colour of entry k.
    headless::mutableScreen().fill(0);
    headless::mutableScreen()[5] = 200;
    const std::vector<std::uint8_t> rgb = headless::screenRgb();
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(rgb[5 * 3 + static_cast<std::size_t>(c)], (palette.rgb[200 * 3 + static_cast<std::size_t>(c)] * 255 + 31) / 63);
}

}  // namespace
