// The edited pack as the game draws it and as brickfall-check finds it, before it is saved; a PNG
// brought in as a background; the one-level pack a test play runs in; a new pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "edit/editor.h"
#include "edit/pack_view.h"
#include "platform/game_directory.h"
#include "platform/png_file.h"
#include "support/game_fixture.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The colour the fixtures' first brick picture (index 41) shows in, as the screen shows it.
std::vector<std::uint8_t> shownColourOfIndex(int index)
{
    // Each table byte is cut to the 6 bits of a screen colour and widened again, with 31 added so
    // that the division rounds to nearest: 128 becomes 32, then (8160 + 31) / 63 = 130.
    const PcxColourTable table = fixtureColours();
    std::vector<std::uint8_t> rgb;
    for (int c = 0; c < 3; ++c)
        rgb.push_back(
            static_cast<std::uint8_t>(((table[static_cast<std::size_t>(index * 3 + c)] >> 2) * 255 + 31) / 63));
    return rgb;
}

std::vector<std::uint8_t> screenPixel(const Screen& screen, int x, int y)
{
    // Rows of 320 pixels, three bytes each, so (100, 150) starts at byte 144300. Nothing checks
    // the range: x and y must lie on the screen.
    const auto at = screen.begin() + (y * 320 + x) * 3;
    return {at, at + 3};
}

class EditView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pictures and level file must be on disk before the editor opens the pack. Level index 0
        // holds one brick of value 1 in cell 0, index 1 two of value 2 in cells 21 and 22; the
        // counts and pixels expected below rest on this.
        writeFixedPictures();
        writeLevelFile({{"data\\BACK1.PCX", mapWith({{0, 1}})}, {"data\\BACK2.PCX", mapWith({{21, 2}, {22, 2}})}});
        std::string problem;
        ASSERT_TRUE(editor.open(problem)) << problem;
        ASSERT_TRUE(view.ready());
    }

    // Declared first, so the directory exists before the editor and the view are built and
    // outlives them both.
    TempGameDir dir;
    Editor editor;
    PackView view;
};

TEST_F(EditView, TheLevelIsDrawnAsTheGameOpensItBeforeItIsSaved)
{
    editor.startStroke(1, 45, 1, false);
    editor.endStroke();
    const LevelLook look = view.drawLevel(editor, 1);
    ASSERT_TRUE(look.drawn) << look.problem;
    // Cells 21 and 22 from the fixture and the freshly painted cell 45.
    EXPECT_EQ(look.bricks, 3);
    EXPECT_GT(look.contrast, 0);
    // Cell 45 is column 5, row 2: game row 16 lands on screen row 17.
    EXPECT_EQ(screenPixel(look.screen, 5 * 16 + 3, 2 * 8 + 1 + 3), shownColourOfIndex(41));
    // Cell 21 is column 1, row 1: 336 % 320 + 3 gives x = 19, and y = 12. The 3 added each way
    // keeps the probe inside the brick, off its edge.
    EXPECT_EQ(screenPixel(look.screen, 21 * 16 % 320 + 3, 8 + 1 + 3), shownColourOfIndex(42));
    EXPECT_NE(screenPixel(look.screen, 0 * 16 + 3, 1 + 3), shownColourOfIndex(41)) << "level 1's brick on level 2";
}

TEST_F(EditView, ALevelWhoseBackgroundIsMissingSaysSoInTheGamesWords)
{
    editor.setBackground(0, "data\\NOWHERE.PCX");
    const LevelLook look = view.drawLevel(editor, 0);
    EXPECT_FALSE(look.drawn);
    // A search from position 0 that must return 0 is a test of how the text starts; what follows
    // is left open.
    EXPECT_EQ(look.problem.rfind("data\\NOWHERE.PCX: cannot open: no such file", 0), 0u) << look.problem;
}

TEST_F(EditView, DiagnosticsFollowTheEditsAndNameTheirLevel)
{
    // A clean start, so that whatever is found later comes from the edits.
    EXPECT_TRUE(view.diagnose(editor).empty());
    editor.setBricks(1, BrickMap{});
    // The copy goes in at index 1 and pushes the emptied level to index 2. The level field counts
    // from 0, the text from 1.
    editor.duplicateLevel(0);
    const std::vector<LevelDiagnostic> found = view.diagnose(editor);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].level, 1);
    EXPECT_EQ(found[0].severity, Severity::Warning);
    EXPECT_NE(found[0].text.find("DATA.BIN:14: warning: level 2 repeats the bricks of level 1"), std::string::npos)
        << found[0].text;
    EXPECT_EQ(found[1].level, 2);
    EXPECT_NE(found[1].text.find("DATA.BIN:25: error: level 3 has no bricks"), std::string::npos) << found[1].text;
    // One step takes back the copy, the other the emptied bricks.
    editor.undo();
    editor.undo();
    EXPECT_TRUE(view.diagnose(editor).empty());
}

TEST_F(EditView, APngBecomesABackgroundInThePaletteWithItsColourReportAndIsSavedWithThePack)
{
    // A colour the palette shows exactly, so the report can promise 100% and the drawn pixel must
    // come back unchanged.
    const std::vector<std::uint8_t> colour = shownColourOfIndex(120);
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 320 * 200; ++i)
        rgb.insert(rgb.end(), colour.begin(), colour.end());
    ASSERT_TRUE(writePngRgb((dir.path() / "sunset evening.png").string(), 320, 200, rgb));
    std::string message;
    ASSERT_TRUE(editor.importBackground(0, (dir.path() / "sunset evening.png").string(), message)) << message;
    EXPECT_EQ(message.rfind("data\\SUNSETEV.PCX: 64000 pixels of 1 colours, 100% of the pixels in the palette", 0), 0u)
        << message;
    // The file name loses its space, turns to capitals and is cut to eight letters.
    EXPECT_EQ(editor.level(0).backgroundPath, "data\\SUNSETEV.PCX");
    const LevelLook look = view.drawLevel(editor, 0);
    ASSERT_TRUE(look.drawn) << look.problem;
    EXPECT_EQ(screenPixel(look.screen, 100, 150), colour);
    // The drawing above came from the editor's own copy: the picture reaches the disk only with
    // the save.
    EXPECT_FALSE(fs::exists("data/SUNSETEV.PCX"));
    std::string problem;
    ASSERT_TRUE(editor.save(problem)) << problem;
    EXPECT_TRUE(fs::exists("data/SUNSETEV.PCX"));
    EXPECT_TRUE(startUpToLevelSet());
    resetGame();

    std::string notPng;
    writeFile("notes.png", "plain words");
    EXPECT_FALSE(editor.importBackground(0, (dir.path() / "notes.png").string(), notPng));
    EXPECT_NE(notPng.find("notes.png: "), std::string::npos) << notPng;
}

TEST_F(EditView, ATestPlayRunsInAPackOfTheOneLevelAsEdited)
{
    editor.startStroke(1, 199, 3, false);
    editor.endStroke();
    std::string problem;
    const std::string play = view.playPack(editor, 1, problem);
    ASSERT_FALSE(play.empty()) << problem;
    // The first 21 bytes are the count, the blank line and the path, each with its CR LF.
    EXPECT_EQ(readFile(play + "/DATA.BIN").substr(0, 21), "1\r\n\r\ndata\\BACK2.PCX\r\n");
    EXPECT_TRUE(fs::exists(play + "/data/STATUS.PCX"));
    const TempGameDir elsewhere;  // the pack alone, nothing of the editor's around it
    fs::copy(play, elsewhere.path(), fs::copy_options::recursive);
    resetGame();
    ASSERT_TRUE(startUpToLevelSet());
    EXPECT_EQ(levelCount, 1);
    // Level index 1 of the edited pack is index 0 here, and its last cell, 199, carries the
    // unsaved stroke.
    EXPECT_EQ(levelSet.brickMap[0][199], 3);
    resetGame();
}

// A player's own directory over the installed content: the level's background in the one, the
// fixed pictures in the other, each found where the game finds it.
TEST(PackOverInstalled, IsDrawnAndCheckedWithEachPictureFromWhereTheGameFindsIt)
{
    TempGameDir root;
    fs::create_directories("installed/data");
    fs::current_path("installed");
    writeFixedPictures();
    writeLevelFile({{"data\\BACK1.PCX", mapWith({{0, 1}})}});
    fs::create_directories("../player/data");
    fs::current_path("../player");
    writeBackground("data/MINE.PCX");
    writeFile("DATA.BIN", "1\r\n\r\ndata\\MINE.PCX\r\n" + mapWith({{5, 2}}) + "\r\n");
    // Back in the root, neither pack is the current directory, so pictures are found only through
    // the two paths set next.
    fs::current_path(root.path());
    useGameDirectory(GameDirectory{(root.path() / "player").string(), (root.path() / "installed").string(), true});
    Editor editor;
    PackView view;
    std::string problem;
    const bool opened = editor.open(problem);
    // Reset before the assertion, which leaves the test on failure and would hand the setting to
    // later tests. Drawing and checking below must therefore work without it.
    useGameDirectory(GameDirectory{});
    ASSERT_TRUE(opened) << problem;
    const LevelLook look = view.drawLevel(editor, 0);
    EXPECT_TRUE(look.drawn) << look.problem;
    EXPECT_EQ(look.bricks, 1);
    for (const LevelDiagnostic& d : view.diagnose(editor))
        ADD_FAILURE() << d.text;
    EXPECT_EQ(editor.backgroundChoices(), (std::vector<std::string>{"data\\BACK1.PCX", "data\\MINE.PCX"}));
}

TEST(NewPack, IsMadeFromTheDefaultPicturesReadyToPaintAndNeverOverAnother)
{
    TempGameDir defaults;
    writeFixedPictures();
    writeLevelFile({{"data\\BACK1.PCX", mapWith({{0, 1}})}, {"data\\BACK2.PCX", mapWith({{1, 1}})}});
    const fs::path made = defaults.path() / "mine";
    std::string problem;
    ASSERT_TRUE(createPack(made.string(), problem)) << problem;
    EXPECT_TRUE(fs::exists(made / "data/BACK2.PCX"));
    // A second call on the same path has to be refused, with the pack made first still fit to open
    // below.
    EXPECT_FALSE(createPack(made.string(), problem));
    EXPECT_NE(problem.find("a pack is there already"), std::string::npos) << problem;

    fs::current_path(made);
    Editor editor;
    ASSERT_TRUE(editor.open(problem)) << problem;
    // The source pack has two levels, but the new one starts with a single empty level and takes
    // over only the pictures.
    EXPECT_EQ(editor.levelCount(), 1);
    EXPECT_EQ(editor.level(0).bricks, BrickMap{});
    EXPECT_EQ(editor.backgroundChoices(), (std::vector<std::string>{"data\\BACK1.PCX", "data\\BACK2.PCX"}));
}

}  // namespace
