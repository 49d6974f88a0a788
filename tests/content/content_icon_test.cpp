// The application icon: sharp at whole multiples of its scene, rounded corners, opaque inside.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "content/icon.h"

namespace {

// A scene of stripes one pixel wide, colours 1 and 2, so that averaging shows.
IndexedPicture stripes()
{
    // Row-major, one byte a pixel. Each byte is a colour index that the table turns into red,
    // green and blue.
    IndexedPicture scene{kIconScene, kIconScene, std::vector<std::uint8_t>(kIconScene * kIconScene)};
    // The colour alternates along the whole buffer, so the columns line up into stripes only while
    // kIconScene is even.
    for (int i = 0; i < kIconScene * kIconScene; ++i)
        scene.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 + i % 2);
    return scene;
}

PcxColourTable colours()
{
    PcxColourTable table{};
    // Three bytes a colour, red first, so index 1 starts at byte 3 and the green of index 2 is at
    // 2 * 3 + 1 = 7.
    table[3] = 200;  // colour 1: red 200
    table[7] = 100;  // colour 2: green 100
    return table;
}

std::uint8_t at(const std::vector<std::uint8_t>& rgba, int size, int x, int y, int channel)
{
    return rgba[static_cast<std::size_t>((y * size + x) * 4 + channel)];
}

TEST(ContentIcon, WholeMultiplesKeepThePixelsAndSmallerSizesAverageThem)
{
    const std::vector<std::uint8_t> big = iconPixels(stripes(), colours(), kIconScene * 2);
    // At twice the size, x 20 and 21 both come from scene column 10, which is colour 1 (red 200),
    // and 22 and 23 from column 11, colour 2 (green 100). Row 64 comes from scene row 32.
    for (int x = 20; x < 24; ++x) {
        EXPECT_EQ(at(big, kIconScene * 2, x, 64, 0), x / 2 % 2 == 0 ? 200 : 0) << x;
        EXPECT_EQ(at(big, kIconScene * 2, x, 64, 1), x / 2 % 2 == 0 ? 0 : 100) << x;
    }
    const std::vector<std::uint8_t> small = iconPixels(stripes(), colours(), 16);
    // An equal share of both stripes gives red (200 + 0) / 2 = 100 and green (0 + 100) / 2 = 50.
    EXPECT_EQ(at(small, 16, 8, 8, 0), 100);
    EXPECT_EQ(at(small, 16, 8, 8, 1), 50);
}

TEST(ContentIcon, CornersAreRoundedAndTheRestOpaque)
{
    for (const int size : kIconSizes) {
        const std::vector<std::uint8_t> icon = iconPixels(stripes(), colours(), size);
        ASSERT_EQ(icon.size(), static_cast<std::size_t>(size * size * 4));
        // A limit of 64 rather than 0 lets a corner pixel keep a little alpha. The middle of the
        // top edge must be fully opaque, so the rounding may not reach that far.
        EXPECT_LT(at(icon, size, 0, 0, 3), 64) << size;
        EXPECT_LT(at(icon, size, size - 1, size - 1, 3), 64) << size;
        EXPECT_EQ(at(icon, size, size / 2, 0, 3), 255) << size;
        EXPECT_EQ(at(icon, size, size / 2, size / 2, 3), 255) << size;
    }
}

}  // namespace
