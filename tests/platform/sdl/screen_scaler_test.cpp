// The screen scaled on the processor: whole multiples are plain copies, what a change reaches is
// all that a partial draw redraws, and the changed parts of two frames hold every change.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/sdl/screen_scaler.h"
#include "platform/sdl/surface_presenter.h"

using namespace sdlhost;

namespace {

std::vector<std::uint32_t> randomScreen(std::mt19937& random)
{
    std::vector<std::uint32_t> screen(kFramebufferSize);
    for (std::uint32_t& pixel : screen)
        pixel = random();
    return screen;
}

std::vector<std::uint32_t> scaledWhole(const ScreenScaler& scaler, const std::vector<std::uint32_t>& screen)
{
    const PixelSize size = scaler.shown();
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size.w) * size.h);
    scaler.scale(screen.data(), {0, 0, size.w, size.h}, out.data(), size.w);
    return out;
}

struct ShapeCase {
    const char* what;
    PixelSize shown;
    Scaling scaling;
};

class ScreenScalerTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ScreenScalerTest, RedrawingWhatAChangeReachesGivesTheWholeNewPicture)
{
    std::mt19937 random(14);
    ScreenScaler scaler;
    scaler.setShape(GetParam().shown, GetParam().scaling);
    std::vector<std::uint32_t> screen = randomScreen(random);
    std::vector<std::uint32_t> shown = scaledWhole(scaler, screen);
    // A ball's worth, a row, a column, single pixels at the corners and the whole screen.
    for (const PixelRect& change : {PixelRect{150, 90, 8, 7}, PixelRect{0, 0, 1, 1}, PixelRect{319, 199, 1, 1},
                                    PixelRect{0, 57, 320, 1}, PixelRect{201, 0, 1, 200}, PixelRect{0, 0, 320, 200}}) {
        for (int y = change.y; y < change.y + change.h; ++y)
            for (int x = change.x; x < change.x + change.w; ++x)
                screen[static_cast<std::size_t>(y * kScreenWidth + x)] = random();
        scaler.scale(screen.data(), scaler.shownPartOf(change), shown.data(), scaler.shown().w);
        ASSERT_EQ(shown, scaledWhole(scaler, screen)) << change.x << "," << change.y << " " << change.w << "x" << change.h;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenScalerTest,
    testing::Values(ShapeCase{"SharpFourThree1280x960", {1280, 960}, Scaling::Sharp},
                    ShapeCase{"SharpOdd1000x700", {1000, 700}, Scaling::Sharp},
                    ShapeCase{"SharpSmallerThanTheScreen", {300, 190}, Scaling::Sharp},
                    ShapeCase{"NearestFourThree1280x960", {1280, 960}, Scaling::Nearest},
                    ShapeCase{"NearestOdd1000x700", {1000, 700}, Scaling::Nearest},
                    ShapeCase{"LinearFourThree1280x960", {1280, 960}, Scaling::Linear},
                    ShapeCase{"LinearOdd1000x700", {1000, 700}, Scaling::Linear}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(ScreenScaler, SharpAtWholeMultiplesCopiesEachPixelAsNearestDoes)
{
    ScreenScaler sharp;
    ScreenScaler nearest;
    sharp.setShape({1280, 800}, Scaling::Sharp);
    nearest.setShape({1280, 800}, Scaling::Nearest);
    EXPECT_EQ(sharp.columnTaps(), nearest.columnTaps());
    EXPECT_EQ(sharp.rowTaps(), nearest.rowTaps());
    EXPECT_EQ(sharp.columnTaps()[7], (ScreenScaler::Tap{1, 1, 0}));
}

TEST(ScreenScaler, SharpBlendsOnlyWhereTwoScreenPixelsMeet)
{
    // 960 rows from 200: rows multiplied by 4 to 800, then smoothed by 1.2. A shown row blends two
    // screen rows only around their border, and never two that are not neighbours.
    ScreenScaler sharp;
    sharp.setShape({1280, 960}, Scaling::Sharp);
    int blended = 0;
    for (const ScreenScaler::Tap& tap : sharp.rowTaps()) {
        EXPECT_LE(tap.second - tap.first, 1);
        blended += tap.weight != 0;
    }
    EXPECT_GT(blended, 0);
    EXPECT_LT(blended, 960 / 4);
    // Linear scaling blends nearly every row.
    ScreenScaler linear;
    linear.setShape({1280, 960}, Scaling::Linear);
    int linearBlended = 0;
    for (const ScreenScaler::Tap& tap : linear.rowTaps())
        linearBlended += tap.weight != 0;
    EXPECT_GT(linearBlended, 960 / 2);
}

TEST(ChangedParts, HoldEveryChangeInRunsOfRows)
{
    host::Screen before;
    before.mode13h = true;
    host::Screen now = before;
    EXPECT_TRUE(host::pixelsChanged(now, before).empty());
    now.pixels[10 * kScreenWidth + 5] = 1;   // row 10
    now.pixels[11 * kScreenWidth + 9] = 1;   // row 11 joins it
    now.pixels[150 * kScreenWidth + 300] = 1;
    const host::ScreenChange change = host::pixelsChanged(now, before);
    EXPECT_EQ(change.parts(), (std::vector<PixelRect>{{5, 10, 5, 2}, {300, 150, 1, 1}}));

    // Copied span by span, the other screen is the same again; changes add up.
    host::copyChangedParts(change, now, before);
    EXPECT_TRUE(host::pixelsChanged(now, before).empty());
    host::ScreenChange more;
    more.addSpan(11, 0, 0);
    more.add(change);
    EXPECT_EQ(more.parts(), (std::vector<PixelRect>{{0, 10, 10, 2}, {300, 150, 1, 1}}));
    more.addAll();
    EXPECT_EQ(more.parts(), (std::vector<PixelRect>{{0, 0, kScreenWidth, kScreenHeight}}));
}

}  // namespace
