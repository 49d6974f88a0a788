// The shipped pictures, loaded with the game's PCX reader: one palette, and sizes that fit the
// places the game gives them.
#include <array>
#include <filesystem>

#include "shipped_content.h"
#include "support/pcx_bytes.h"
#include "support/pcx_reference.h"

namespace {

const std::array<const char*, 10> kFixedPictures{
    "data\\STATUS.PCX", "data\\BARRE.PCX", "data\\BALLE.PCX", "data\\BRIQUE0.PCX", "data\\BRIQUE1.PCX",
    "data\\BRIQUE2.PCX", "data\\DLG0.PCX", "data\\DLG1.PCX", "data\\DLG2.PCX", "data\\SPEEDBOX.PCX",
};

class ShippedPictures : public ShippedContent {
protected:
    void SetUp() override
    {
        ShippedContent::SetUp();
        ASSERT_TRUE(status.loadPcx("data\\STATUS.PCX"));
        ASSERT_TRUE(ball.loadPcx("data\\BALLE.PCX"));
        ASSERT_TRUE(box.loadPcx("data\\SPEEDBOX.PCX"));
    }

    int statusTop() const { return 199 - status.height; }

    static int differingPixels(const Image& a, const Image& b)
    {
        int differing = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                differing += pixel(a, x, y) != pixel(b, x, y);
        return differing;
    }

    Image status;
    Image ball;
    Image box;
};

TEST_F(ShippedPictures, EveryPictureLoadsAndSharesTheStatusBarsPalette)
{
    Palette statusPalette{};
    ASSERT_TRUE(statusPalette.loadPcxPalette("data\\STATUS.PCX"));
    std::vector<std::string> names(kFixedPictures.begin(), kFixedPictures.end());
    const std::vector<std::string> backgrounds = backgroundPaths();
    ASSERT_FALSE(backgrounds.empty());
    names.insert(names.end(), backgrounds.begin(), backgrounds.end());
    for (const std::string& name : names) {
        Image image;
        Palette own{};
        EXPECT_TRUE(image.loadPcx(name.c_str())) << name;
        ASSERT_TRUE(own.loadPcxPalette(name.c_str())) << name;
        EXPECT_EQ(own.rgb, statusPalette.rgb) << name;
    }
    // The transparent colour is black, and the palette is no blank or grey placeholder.
    EXPECT_EQ(statusPalette.rgb[0] + statusPalette.rgb[1] + statusPalette.rgb[2], 0);
    int coloured = 0;
    for (std::size_t i = 0; i < 256; ++i)
        coloured += statusPalette.rgb[i * 3] != statusPalette.rgb[i * 3 + 1] ||
                    statusPalette.rgb[i * 3 + 1] != statusPalette.rgb[i * 3 + 2];
    EXPECT_GT(coloured, 150);
}

TEST_F(ShippedPictures, StatusBarHoldsBothIndicatorsSlots)
{
    // Lives: 7 slots from x 10 at a pitch of ball width + 2; the gauge: 5 from x 100 at box width
    // + 1; both 4 rows below the bar's top, wiped from the bar's pixels there.
    const int livesEnd = 10 + 7 * (ball.width + 2);
    const int gaugeEnd = 100 + 5 * (box.width + 1);
    EXPECT_EQ(status.width, 320);
    EXPECT_LE(livesEnd, 100);
    EXPECT_LE(gaugeEnd, 320);
    EXPECT_LT(4 + ball.height, status.height);
    EXPECT_LT(4 + box.height, status.height);
    // The wipes leave index 0 out, which would leave icons standing in the slots.
    EXPECT_EQ(countIndexIn(status, 10, 4, livesEnd - 10, ball.height, 0), 0);
    EXPECT_EQ(countIndexIn(status, 100, 4, gaugeEnd - 100, box.height, 0), 0);
    EXPECT_EQ(countIndexIn(status, 0, 0, status.width, status.height, 0), 0);
    // The ball and the paddle rest on the status bar with room above them to play.
    Image paddle;
    ASSERT_TRUE(paddle.loadPcx("data\\BARRE.PCX"));
    EXPECT_GT(statusTop() - paddle.height - ball.height, 160);
}

TEST_F(ShippedPictures, SpritesFitTheGridAndThePaddlesBounceRule)
{
    std::array<Image, 3> bricks;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "data\\BRIQUE" + std::to_string(i) + ".PCX";
        ASSERT_TRUE(bricks[static_cast<std::size_t>(i)].loadPcx(name.c_str()));
        const Image& brick = bricks[static_cast<std::size_t>(i)];
        EXPECT_EQ(brick.width, 16) << name;
        EXPECT_EQ(brick.height, 8) << name;
        // A hit draws the next picture over the last one without erasing: no hole may show it.
        EXPECT_EQ(countIndexIn(brick, 0, 0, 16, 8, 0), 0) << name;
    }
    // Each hit-point count must read at a glance: most pixels differ between any two.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            EXPECT_GT(differingPixels(bricks[static_cast<std::size_t>(a)], bricks[static_cast<std::size_t>(b)]), 100)
                << "bricks " << a << " and " << b << " look too much alike";

    Image paddle;
    ASSERT_TRUE(paddle.loadPcx("data\\BARRE.PCX"));
    EXPECT_GE(paddle.width, 36);
    EXPECT_LE(paddle.width, 40);
    for (const auto& [x, y] : {std::pair{0, 0}, {ball.width - 1, 0}, {0, ball.height - 1}, {ball.width - 1, ball.height - 1}})
        EXPECT_EQ(pixel(ball, x, y), 0) << "ball corner " << x << "," << y;
    EXPECT_NE(pixel(ball, ball.width / 2, ball.height / 2), 0);
    EXPECT_EQ(countIndexIn(box, 0, 0, box.width, box.height, 0), 0);
}

TEST_F(ShippedPictures, DialogsStandBetweenTheBricksAndTheStatusBar)
{
    for (int n = 0; n < 3; ++n) {
        const std::string name = "data\\DLG" + std::to_string(n) + ".PCX";
        Image dialog;
        ASSERT_TRUE(dialog.loadPcx(name.c_str())) << name;
        const int y = ((200 - dialog.height) * 5) / 8;
        EXPECT_LE(dialog.width, 320) << name;
        EXPECT_GE(y, 80) << name << ": it would cover bricks, and taking it away would not bring them back";
        EXPECT_LE(y + dialog.height, statusTop()) << name;
        EXPECT_EQ(countIndexIn(dialog, 0, 0, dialog.width, dialog.height, 0), 0) << name << " is not opaque";
    }
}

TEST_F(ShippedPictures, BackgroundsFillTheScreenWithNoIndexZero)
{
    const std::vector<std::string> backgrounds = backgroundPaths();
    ASSERT_FALSE(backgrounds.empty());
    for (const std::string& name : backgrounds) {
        Image background;
        ASSERT_TRUE(background.loadPcx(name.c_str())) << name;
        EXPECT_EQ(background.width, 320) << name;
        EXPECT_EQ(background.height, 200) << name;
        EXPECT_EQ(countIndexIn(background, 0, 0, background.width, background.height, 0), 0)
            << name << ": erasing over index 0 leaves trails";
    }
}

TEST_F(ShippedPictures, EveryPictureDecodesAsTheReferenceReaderDoes)
{
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator("data")) {
        const std::vector<std::uint8_t> bytes = testing_support::fileBytes(entry.path());
        const std::string path = entry.path().string();
        EXPECT_EQ(testing_support::pcxDifference(testing_support::referencePcxOutcome(bytes, path.c_str()),
                                                 testing_support::loadPcxOutcome(path.c_str())),
                  "")
            << path;
        ++pictures;
    }
    EXPECT_GE(pictures, 11);
}

}  // namespace
