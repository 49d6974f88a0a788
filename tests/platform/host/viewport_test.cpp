// Where the screen goes in the window, and the window's first size.
#include <gtest/gtest.h>

#include "platform/host/viewport.h"

using namespace host;

struct ViewportCase {
    const char* what;
    PixelSize output;
    Aspect aspect;
    bool integerOnly;
    PixelRect expected;
};

class ViewportTest : public testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportTest, PlacesTheScreen)
{
    const ViewportCase& c = GetParam();
    EXPECT_EQ(viewportRect(c.output, c.aspect, c.integerOnly), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewportTest,
    testing::Values(
        // 4:3 fills a 4:3 window, and is letterboxed left and right in a wide one, top and bottom in a tall one.
        ViewportCase{"four_three_fills_a_four_three_window", {960, 720}, Aspect::FourThree, false, {0, 0, 960, 720}},
        ViewportCase{"four_three_in_a_wide_window", {1920, 1080}, Aspect::FourThree, false, {240, 0, 1440, 1080}},
        ViewportCase{"four_three_in_a_tall_window", {1000, 1000}, Aspect::FourThree, false, {0, 125, 1000, 750}},
        // Square pixels keep 16:10; stretch fills everything.
        ViewportCase{"square_keeps_sixteen_by_ten", {1920, 1080}, Aspect::Square, false, {96, 0, 1728, 1080}},
        ViewportCase{"stretch_fills_the_window", {1001, 333}, Aspect::Stretch, false, {0, 0, 1001, 333}},
        // Integer: 4:3 takes the multiples nearest 5:6, here 4 across and 5 down, 1280 x 1000.
        ViewportCase{"integer_four_three_in_1920x1080", {1920, 1080}, Aspect::FourThree, true, {320, 40, 1280, 1000}},
        ViewportCase{"integer_four_three_fills_1600x1200", {1600, 1200}, Aspect::FourThree, true, {0, 0, 1600, 1200}},
        ViewportCase{"integer_four_three_in_960x720", {960, 720}, Aspect::FourThree, true, {160, 160, 640, 400}},
        ViewportCase{"integer_square_in_1920x1080", {1920, 1080}, Aspect::Square, true, {160, 40, 1600, 1000}},
        ViewportCase{"integer_stretch_in_1000x700", {1000, 700}, Aspect::Stretch, true, {20, 50, 960, 600}},
        // Smaller than one screen: integer scaling gives way to a fit.
        ViewportCase{"integer_smaller_than_one_screen_fits", {300, 240}, Aspect::FourThree, true, {0, 7, 300, 225}}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(SharpPrescale, IsTheWholeMultipleAtOrBelowTheShownSize)
{
    EXPECT_EQ(sharpPrescaleSize({1440, 1080}), (PixelSize{1280, 1000}));
    EXPECT_EQ(sharpPrescaleSize({960, 720}), (PixelSize{960, 600}));
    EXPECT_EQ(sharpPrescaleSize({200, 150}), (PixelSize{320, 200}));
}

TEST(InitialWindow, IsTheLargestMultipleThatFitsComfortably)
{
    EXPECT_EQ(initialWindowSize({1280, 1024}, Aspect::FourThree), (PixelSize{960, 720}));
    EXPECT_EQ(initialWindowSize({1920, 1040}, Aspect::FourThree), (PixelSize{1280, 960}));
    EXPECT_EQ(initialWindowSize({3840, 2160}, Aspect::FourThree), (PixelSize{2560, 1920}));
    EXPECT_EQ(initialWindowSize({1920, 1040}, Aspect::Square), (PixelSize{1280, 800}));
    EXPECT_EQ(initialWindowSize({640, 400}, Aspect::FourThree), (PixelSize{320, 240}));
    EXPECT_EQ(initialWindowSize({200, 100}, Aspect::FourThree), (PixelSize{320, 240}));
}
