// The screenshot's colours, its enlargement and its name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/sdl/host_paths.h"
#include "platform/sdl/screenshot.h"

using namespace sdlhost;

TEST(Screenshot, ShowsEachIndexInItsRegistersColour)
{
    sdlmachine::FrameSnapshot frame;
    frame.mode13h = true;
    frame.dac[3 * 7 + 0] = 63;
    frame.dac[3 * 7 + 1] = 32;
    frame.dac[3 * 7 + 2] = 1;
    frame.pixels[321] = 7;
    const std::vector<std::uint8_t> rgb = screenRgb(frame);
    ASSERT_EQ(rgb.size(), 320u * 200u * 3u);
    EXPECT_EQ(rgb[321 * 3 + 0], 255);
    EXPECT_EQ(rgb[321 * 3 + 1], 130);  // (32 x 255 + 31) / 63
    EXPECT_EQ(rgb[321 * 3 + 2], 4);
    EXPECT_EQ(rgb[0], 0);

    frame.mode13h = false;  // text mode: nothing of the game shows
    EXPECT_EQ(screenRgb(frame)[321 * 3], 0);
}

TEST(Screenshot, TheLargeOneRepeatsEachPixelFiveAcrossAndSixDown)
{
    const std::vector<std::uint8_t> rgb{1, 2, 3, 4, 5, 6};  // 2 x 1 pixels
    const std::vector<std::uint8_t> big = enlargeRgb(rgb, 2, 1, 5, 6);
    ASSERT_EQ(big.size(), 10u * 6u * 3u);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(big[static_cast<std::size_t>((y * 10 + x) * 3)], x < 5 ? 1 : 4);
}

TEST(Screenshot, IsNamedByDateAndTime)
{
    EXPECT_EQ(screenshotStem({2024, 5, 1, 9, 3, 7}), "brickfall-2024-05-01-09-03-07");
}

// In a child, so that the environment of the other tests stays as it was.
TEST(ScreenshotDeathTest, WithoutAHomeTheyGoToTheTemporaryFolderNotTheGameDirectory)
{
    EXPECT_EXIT(
        {
            ::unsetenv("HOME");
            ::unsetenv("XDG_DATA_HOME");
            ::setenv("TMPDIR", "/", 1);  // any folder that exists
            const std::string folder = defaultScreenshotFolder();
            std::fprintf(stderr, "[%s]\n", folder.c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "^\\[/\\]\n$");
}
