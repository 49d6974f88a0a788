// brickfall-preview: every picture of a small game directory at 320 x 200 and 4:3, the contact
// sheets, the contrast lines, and its refusals; 4:3 rows and contact sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "preview/screen_pictures.h"
#include "support/game_fixture.h"
#include "support/run_program.h"

using namespace testing_support;

namespace {

std::pair<int, int> pngSize(const std::string& path)
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    if (!readPngRgb(path, width, height, rgb))
        return {0, 0};
    return {width, height};
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("pack/data");
        std::filesystem::current_path("pack");
        writeFixedPictures();
        writeLevelFile({{"data\\BACK1.PCX", mapWith({{3, 1}, {4, 2}})}, {"data\\BACK2.PCX", mapWith({{40, 3}})}});
        std::filesystem::current_path("..");
    }

    TempGameDir dir;
};

TEST_F(PreviewTest, WritesEveryScreenAtBothSizesAndTheContactSheets)
{
    const ProgramRun run = runProgram(BRICKFALL_PREVIEW, "pack -o shots");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.substr(0, run.output.find("\nbrickfall-preview")),
              "level  1  data\\BACK1.PCX      weakest brick contrast   4.0\n"
              "level  2  data\\BACK2.PCX      weakest brick contrast   5.0");
    for (const char* name : {"level01", "level02", "dialog0", "dialog1", "dialog2", "indicators-full"}) {
        EXPECT_EQ(pngSize(std::string("shots/") + name + ".png"), std::make_pair(320, 200)) << name;
        EXPECT_EQ(pngSize(std::string("shots/") + name + "-4x3.png"), std::make_pair(1600, 1200)) << name;
    }
    // Two levels side by side, 4 pixels apart and around.
    EXPECT_EQ(pngSize("shots/contact-sheet.png"), std::make_pair(652, 208));
    EXPECT_EQ(pngSize("shots/contact-sheet-4x3.png"), std::make_pair(652, 248));
}

TEST_F(PreviewTest, RefusesWhatItCannotDo)
{
    std::filesystem::remove("pack/data/DLG2.PCX");
    const ProgramRun broken = runProgram(BRICKFALL_PREVIEW, "pack -o shots");
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.output,
              "brickfall-preview: the game would not start: data\\DLG2.PCX: cannot open: no such file (brickfall-check "
              "tells every problem)\n");
    EXPECT_EQ(runProgram(BRICKFALL_PREVIEW, "pack").status, 2);
    EXPECT_EQ(runProgram(BRICKFALL_PREVIEW, "nowhere -o shots").status, 1) << "no game directory";
}

// A preview never replaces a file it did not make: the pack's folder and any folder in it are
// refused, however they are spelt, and nothing is written.
TEST_F(PreviewTest, RefusesToWriteIntoTheGameDirectory)
{
    writeFile("pack/level01.png", "the pack's own picture");
    for (const char* out : {"pack", "pack/", "pack/data", "pack/new/deeper", "./pack/../pack"}) {
        const ProgramRun run = runProgram(BRICKFALL_PREVIEW, std::string("pack -o ") + out);
        EXPECT_EQ(run.status, 1) << out;
        EXPECT_EQ(run.output, std::string("brickfall-preview: ") + out +
                                  ": in the game directory pack, whose files a preview must not replace: give a folder "
                                  "outside it\n");
    }
    EXPECT_EQ(readFile("pack/level01.png"), "the pack's own picture");
    EXPECT_FALSE(std::filesystem::exists("pack/new"));
}

TEST_F(PreviewTest, SaysOneLevelInTheSingular)
{
    std::filesystem::current_path("pack");
    writeLevelFile({{"data\\BACK1.PCX", mapWith({{3, 1}})}});
    std::filesystem::current_path("..");
    const ProgramRun run = runProgram(BRICKFALL_PREVIEW, "pack -o shots");
    EXPECT_NE(run.output.find("brickfall-preview: 1 level, 3 dialogs"), std::string::npos) << run.output;
}

TEST(ScreenPictures, FourByThreeAveragesTheRowsEachCovers)
{
    // Source row r holds the value 10 r: output row y covers source rows y x 5/6 to (y + 1) x 5/6.
    RgbPicture screen{1, 200, {}};
    for (int r = 0; r < 200; ++r)
        screen.rgb.insert(screen.rgb.end(), 3, static_cast<std::uint8_t>(r % 25 * 10));
    const RgbPicture out = fourByThree(screen);
    ASSERT_EQ(out.height, 240);
    EXPECT_EQ(out.rgb[0], 0);                      // row 0: all of source row 0
    EXPECT_EQ(out.rgb[3], (1 * 0 + 4 * 10) / 5);   // row 1: a sixth of row 0, four of row 1
    EXPECT_EQ(out.rgb[5 * 3], (5 * 40) / 5);       // row 5: the last five sixths of row 4
    EXPECT_EQ(out.rgb[6 * 3], 50);                 // row 6: row 5 again begins a cycle
}

TEST(ScreenPictures, ContactSheetPlacesPicturesInRows)
{
    const RgbPicture a{2, 1, std::vector<std::uint8_t>(6, 100)};
    const RgbPicture b{2, 1, std::vector<std::uint8_t>(6, 200)};
    const RgbPicture sheet = contactSheet({a, b, a}, 2, 1);
    ASSERT_EQ(sheet.width, 7);
    ASSERT_EQ(sheet.height, 5);
    auto at = [&](int x, int y) { return sheet.rgb[static_cast<std::size_t>((y * sheet.width + x) * 3)]; };
    EXPECT_EQ(at(0, 0), 24);
    EXPECT_EQ(at(1, 1), 100);
    EXPECT_EQ(at(4, 1), 200);
    EXPECT_EQ(at(1, 3), 100);
    EXPECT_EQ(at(4, 3), 24) << "the missing fourth is left grey";
}

}  // namespace
