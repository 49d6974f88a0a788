// brickfall-pcx: PNG in the palette -> PCX -> PNG is lossless, a photograph never reaches index 0,
// see-through pixels become index 0 and back, and the program's refusals.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "gfx/image.h"
#include "gfx/palette.h"
#include "pcx/conversion.h"
#include "pcx/palette_match.h"
#include "platform/png_file.h"
#include "support/game_fixture.h"
#include "support/run_program.h"

using namespace testing_support;

namespace {

// 255 different colours after index 0: entry k is (k mod 64, 21 x (k div 64), 63 - k mod 64).
std::array<std::uint8_t, 768> distinctSixBitPalette()
{
    std::array<std::uint8_t, 768> rgb{};
    for (int k = 1; k < 256; ++k) {
        rgb[static_cast<std::size_t>(k * 3)] = static_cast<std::uint8_t>(k % 64);
        rgb[static_cast<std::size_t>(k * 3 + 1)] = static_cast<std::uint8_t>(21 * (k / 64));
        rgb[static_cast<std::size_t>(k * 3 + 2)] = static_cast<std::uint8_t>(63 - k % 64);
    }
    return rgb;
}

std::vector<std::uint8_t> readPng(const std::string& path, int& width, int& height, bool alpha)
{
    std::string problem;
    RgbaPicture picture;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    if (file == nullptr)
        return {};
    EXPECT_TRUE(readPngRgba(file, 1 << 20, picture, problem)) << problem;
    std::fclose(file);
    width = picture.width;
    height = picture.height;
    if (alpha)
        return picture.rgba;
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
        rgb.insert(rgb.end(), picture.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                   picture.rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));
    return rgb;
}

// A smooth picture of many colours that no palette holds, as a photograph has.
std::vector<std::uint8_t> photograph(int width, int height)
{
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            rgb.push_back(static_cast<std::uint8_t>(127 + 127 * std::sin(x / 23.0)));
            rgb.push_back(static_cast<std::uint8_t>(127 + 127 * std::sin(y / 17.0 + x / 41.0)));
            rgb.push_back(static_cast<std::uint8_t>(255 * x / width));
        }
    // The darkest and brightest there are, which lie nearest to the palette's black index 0.
    rgb[0] = rgb[1] = rgb[2] = 0;
    rgb[3] = rgb[4] = rgb[5] = 255;
    return rgb;
}

class PcxConvertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGame();
        writeBytes("data/STATUS.PCX", encodePcx(solidPicture(320, 20, 1), colourTableOf(distinctSixBitPalette())));
        ASSERT_TRUE(gamePalette.loadPcxPalette("data\\STATUS.PCX"));
    }

    static void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        writeFile(path, std::string(bytes.begin(), bytes.end()));
    }

    // The pixels as the game's reader decodes them.
    static std::vector<std::uint8_t> decoded(const std::string& path)
    {
        Image image;
        EXPECT_TRUE(image.loadPcx(path.c_str())) << path;
        return image.loaded != 0 ? std::vector<std::uint8_t>(image.pixels, image.pixels + image.width * image.height)
                                 : std::vector<std::uint8_t>{};
    }

    TempGameDir dir;
    Palette gamePalette{};
};

TEST_F(PcxConvertTest, PngInThePaletteRoundTripsExactlyWhateverTheDithering)
{
    // Every entry but 0, as the screen shows it, in a 51 x 5 picture.
    const PaletteMatch palette(gamePalette);
    std::vector<std::uint8_t> rgb;
    for (int k = 1; k < 256; ++k)
        rgb.insert(rgb.end(), palette.shown(k).begin(), palette.shown(k).end());
    ASSERT_TRUE(writePngRgb("in.png", 51, 5, rgb));
    for (const Dither dither : {Dither::None, Dither::Ordered, Dither::Diffusion}) {
        ConversionOptions options;
        options.dither = dither;
        ASSERT_EQ(convertPicture("in.png", "out.pcx", options), 0);
        const std::vector<std::uint8_t> pixels = decoded("out.pcx");
        ASSERT_EQ(pixels.size(), 255u);
        for (int k = 1; k < 256; ++k)
            EXPECT_EQ(pixels[static_cast<std::size_t>(k - 1)], k);
        ASSERT_EQ(convertPicture("out.pcx", "back.png", ConversionOptions{}), 0);
        int width = 0;
        int height = 0;
        EXPECT_EQ(readPng("back.png", width, height, false), rgb);
        EXPECT_EQ(width * height, 255);
        // And the PCX carries the game's palette.
        Palette own{};
        ASSERT_TRUE(own.loadPcxPalette("out.pcx"));
        EXPECT_EQ(own.rgb, gamePalette.rgb);
    }
}

TEST_F(PcxConvertTest, PhotographMapsToNoIndexZeroWhateverTheDithering)
{
    ASSERT_TRUE(writePngRgb("photo.png", 320, 200, photograph(320, 200)));
    for (const Dither dither : {Dither::None, Dither::Ordered, Dither::Diffusion}) {
        ConversionOptions options;
        options.dither = dither;
        ASSERT_EQ(convertPicture("photo.png", "photo.pcx", options), 0);
        const std::vector<std::uint8_t> pixels = decoded("photo.pcx");
        ASSERT_EQ(pixels.size(), 64000u);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 0) << static_cast<int>(dither);
    }
}

TEST_F(PcxConvertTest, EachColourBecomesTheEntryThatLooksNearest)
{
    // Entry 1 is a dark green, entry 2 a dark grey, entry 3 a deep blue: a navy blue is nearer
    // the grey in plain RGB, but looks nearer the blue, as OKLab has it.
    Palette three{};
    const std::uint8_t sixBit[] = {0, 0, 0, 0, 20, 0, 16, 16, 16, 0, 0, 40};
    std::copy(std::begin(sixBit), std::end(sixBit), three.rgb.begin());
    for (std::size_t i = std::size(sixBit); i < three.rgb.size(); ++i)
        three.rgb[i] = 16;  // the rest repeat the grey
    const PaletteMatch palette(three);
    EXPECT_EQ(palette.nearest(labOf(30, 30, 110)), 3);
    EXPECT_EQ(palette.nearest(labOf(0, 0, 0)), 2) << "never index 0, even for black";
    EXPECT_EQ(palette.exact({0, 80, 3}), 1) << "8-bit intensities the game cuts to the same 6 bits";
    EXPECT_EQ(palette.exact({1, 2, 3}), 0);
}

TEST_F(PcxConvertTest, SeeThroughPixelsBecomeIndexZeroAndBack)
{
    // A 4 x 1 sprite: opaque red, clear, opaque magenta, clear.
    const std::vector<std::uint8_t> rgba{200, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 255, 9, 9, 9, 10};
    writeBytes("sprite.png", encodePng(4, 1, 4, rgba));
    ConversionOptions alpha;
    alpha.seeThrough.kind = SeeThrough::Kind::Alpha;
    ASSERT_EQ(convertPicture("sprite.png", "sprite.pcx", alpha), 0);
    std::vector<std::uint8_t> pixels = decoded("sprite.pcx");
    ASSERT_EQ(pixels.size(), 4u);
    EXPECT_EQ(std::vector<bool>(pixels.begin(), pixels.end()), std::vector<bool>({true, false, true, false}));
    ASSERT_EQ(convertPicture("sprite.pcx", "back.png", alpha), 0);
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> back = readPng("back.png", width, height, true);
    ASSERT_EQ(back.size(), 16u);
    EXPECT_EQ(back[3], 255);
    EXPECT_EQ(back[7], 0);
    EXPECT_EQ(back[15], 0);

    // The magenta as the see-through colour instead: only it is index 0.
    ConversionOptions magenta;
    magenta.seeThrough = {SeeThrough::Kind::Colour, {255, 0, 255}};
    ASSERT_EQ(convertPicture("sprite.png", "sprite.pcx", magenta), 0);
    pixels = decoded("sprite.pcx");
    EXPECT_EQ(std::vector<bool>(pixels.begin(), pixels.end()), std::vector<bool>({true, true, false, true}));
}

TEST_F(PcxConvertTest, CheckSaysHowFarTheColoursMoved)
{
    const PaletteMatch palette(gamePalette);
    std::vector<std::uint8_t> rgb(palette.shown(7).begin(), palette.shown(7).end());
    rgb.insert(rgb.end(), {255, 0, 255});
    writeBytes("two.png", encodePng(2, 1, 3, rgb));
    const ProgramRun run = runProgram(BRICKFALL_PCX, "--check two.png two.pcx");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.rfind("two.png: 2 pixels of 2 colours, 50% of the pixels in the palette as they are; colours moved by ", 0),
              0u)
        << run.output;
    EXPECT_NE(run.output.find("(#FF00FF at 1,0 became index "), std::string::npos) << run.output;
}

TEST_F(PcxConvertTest, ProgramRefusesWhatItCannotConvertInOneLine)
{
    writeFile("pic.gif", "GIF89a\x01\x00\x01\x00");
    ASSERT_TRUE(writePngRgb("big.png", 400, 200, std::vector<std::uint8_t>(400 * 200 * 3, 7)));
    ASSERT_TRUE(writePngRgb("small.png", 2, 2, std::vector<std::uint8_t>(12, 7)));
    ::mkfifo("fifo.png", 0600);
    std::filesystem::create_directory("elsewhere");
    // Sizes the game's reader refuses, though they are few pixels.
    ASSERT_TRUE(writePngRgb("wide.png", 8191, 1, std::vector<std::uint8_t>(8191 * 3, 7)));
    ASSERT_TRUE(writePngRgb("tall.png", 1, 32768, std::vector<std::uint8_t>(32768 * 3, 7)));
    ASSERT_TRUE(writePngRgb("widest.png", 65535, 1, std::vector<std::uint8_t>(65535 * 3, 7)));
    writeFile("words.pcx", std::string(2000, 'x'));
    writeBytes("bare.pcx", [] {
        std::vector<std::uint8_t> bytes = encodePcx(solidPicture(4, 2, 3), fixtureColours());
        bytes.resize(bytes.size() - 769);
        return bytes;
    }());
    const struct {
        const char* arguments;
        int status;
        const char* output;
    } cases[] = {
        {"pic.gif out.pcx", 1, "brickfall-pcx: pic.gif: neither a PNG nor a PCX picture: save it as a PNG first\n"},
        {"big.png out.pcx", 1,
         "brickfall-pcx: big.png: 400 x 200 pixels, more than 65535: the game takes at most 65535 (a screen is 320 x "
         "200): make it smaller first\n"},
        {"fifo.png out.pcx", 1, "brickfall-pcx: fifo.png: not a regular file\n"},
        {"missing.png out.pcx", 1, "brickfall-pcx: missing.png: cannot open: no such file\n"},
        {"small.png out.png", 1, "brickfall-pcx: out.png: this writes a PCX picture: give it a name that ends in .PCX\n"},
        {"small.png elsewhere", 1, "brickfall-pcx: elsewhere: cannot write: it is a folder\n"},
        {"--palette nothing.pcx small.png out.pcx", 1,
         "brickfall-pcx: nothing.pcx: cannot open: no such file: the palette is STATUS.PCX's; name the game "
         "directory, or give --palette\n"},
        {"wide.png out.pcx", 1,
         "brickfall-pcx: wide.png: is 8191 x 1, which the game cannot read (not a usable PCX picture: fewer bytes "
         "per row than its width): make it smaller first (a screen is 320 x 200)\n"},
        {"tall.png out.pcx", 1,
         "brickfall-pcx: tall.png: is 1 x 32768, which the game cannot read (not a usable PCX picture: height "
         "-32768): make it smaller first (a screen is 320 x 200)\n"},
        {"widest.png out.pcx", 1,
         "brickfall-pcx: widest.png: is 65535 x 1, which the game cannot read (not a usable PCX picture: width "
         "-1): make it smaller first (a screen is 320 x 200)\n"},
        {"--palette words.pcx small.png out.pcx", 1,
         "brickfall-pcx: words.pcx: not a PCX picture: the palette is taken from a PCX picture's 256-colour "
         "table\n"},
        {"--palette bare.pcx small.png out.pcx", 1,
         "brickfall-pcx: bare.pcx: a PCX picture without a 256-colour table: the palette is taken from "
         "one\n"},
        {"--dither lots small.png out.pcx", 2,
         "brickfall-pcx: --dither takes none, ordered or diffusion, not 'lots' (see 'brickfall-pcx --help')\n"
         "usage: brickfall-pcx [OPTIONS] IN OUT\n"},
        {"--transparent pink small.png out.pcx", 2,
         "brickfall-pcx: --transparent takes alpha or a colour as #RRGGBB, not 'pink' (see 'brickfall-pcx --help')\n"
         "usage: brickfall-pcx [OPTIONS] IN OUT\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(BRICKFALL_PCX, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.output, c.output) << c.arguments;
    }
    EXPECT_FALSE(std::filesystem::exists("out.pcx"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 11) << "no temporary file is left";
}

}  // namespace
