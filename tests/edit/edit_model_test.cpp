// The editor's model: a pack opened, edited, undone and redone, saved and read back by the game's
// own reader; the bytes of untouched levels kept; a failed save that leaves DATA.BIN whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "edit/brick_strokes.h"
#include "edit/editor.h"
#include "levels/level_set.h"
#include "support/game_fixture.h"

using namespace testing_support;

namespace {

// What the game's own reader makes of the DATA.BIN in the current directory.
std::vector<PackLevel> readByTheGame()
{
    // The reader fills global state, so it is reset before and after to keep one reading from
    // leaking into the next.
    resetGame();
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(startUpToLevelSet());
    std::vector<PackLevel> levels;
    for (int i = 0; i < levelCount; ++i) {
        PackLevel level{levelSet.backgroundPath[static_cast<std::size_t>(i)].data(), {}};
        std::copy_n(levelSet.brickMap[static_cast<std::size_t>(i)], kBrickMapSize, level.bricks.begin());
        levels.push_back(level);
    }
    freeLevelSet();
    resetGame();
    return levels;
}

// Copies of the levels, so a list taken earlier keeps its contents while the editor goes on
// changing.
std::vector<PackLevel> levelsOf(const Editor& editor)
{
    std::vector<PackLevel> levels;
    for (int i = 0; i < editor.levelCount(); ++i)
        levels.push_back(editor.level(i));
    return levels;
}

// Two small levels: the first has bricks in cells 0 and 1, the second a 3 in cell 42. The
// directory is declared before the editor, so it exists before the editor is built and is
// destroyed after it.
class EditModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFixedPictures();
        writeBackground("data/BACK2.PCX");
        writeLevelFile({{"data\\BACK1.PCX", mapWith({{0, 1}, {1, 2}})}, {"data\\BACK2.PCX", mapWith({{42, 3}})}});
        std::string problem;
        ASSERT_TRUE(editor.open(problem)) << problem;
    }

    TempGameDir dir;
    Editor editor;
};

TEST_F(EditModel, OpensAsTheGameReads)
{
    EXPECT_EQ(levelsOf(editor), readByTheGame());
    EXPECT_FALSE(editor.unsaved());
}

TEST_F(EditModel, EveryChangeUndoneAndRedoneThenSavedReadsBackTheSame)
{
    // The six edits below are one undo step each. The stroke paints cells 60 to 65 of the first
    // level. Moving the last of four levels by -3 brings it to the front and pushes the painted
    // level to index 1, where setBackground changes it and the check on cell 62 finds it.
    const std::vector<PackLevel> opened = levelsOf(editor);
    editor.startStroke(0, 60, 3, false);
    editor.continueStroke(65, false);
    editor.endStroke();
    editor.addLevel(2, "data\\BACK1.PCX");
    editor.duplicateLevel(1);
    editor.moveLevel(3, -3);
    editor.setBackground(1, "data\\BACK2.PCX");
    editor.deleteLevel(2);
    const std::vector<PackLevel> edited = levelsOf(editor);
    ASSERT_EQ(edited.size(), 3u);
    EXPECT_EQ(edited[1].bricks[62], 3);
    EXPECT_TRUE(editor.unsaved());

    int steps = 0;
    for (; editor.canUndo(); ++steps)
        editor.undo();
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(levelsOf(editor), opened);
    // Back at the state that was opened there is nothing to save, although six steps can still be
    // redone.
    EXPECT_FALSE(editor.unsaved());
    while (editor.canRedo())
        editor.redo();
    EXPECT_EQ(levelsOf(editor), edited);

    std::string problem;
    ASSERT_TRUE(editor.save(problem)) << problem;
    EXPECT_FALSE(editor.unsaved());
    // Compares the saved file through the game's reader and not the editor's own, so an error
    // shared by the editor's reading and writing would still show.
    EXPECT_EQ(readByTheGame(), edited);
}

TEST_F(EditModel, AStrokeIsOneStepPaintingARunAStraightLineOrBothSides)
{
    // The first reached cell starts the stroke and the others continue it. Painted lists the cells
    // that must hold 7 once it ends.
    struct Case {
        const char* name;
        std::vector<int> reached;
        bool straight;
        bool mirror;
        std::vector<int> painted;
    };
    // A map is 20 cells wide, so cell 43 is row 2, column 3. A straight line follows the latest
    // reading and drops what earlier ones painted: from 20, cell 44 is 4 across and 1 down, which
    // gives the row 20 to 24. For the diagonal, 21 to 197 is 16 across and 8 down; the shorter
    // side allows 8 steps of 21, ending at 189. Mirroring sends column c to 19 - c.
    const std::vector<Case> cases{
        {"a run fills the cells between readings", {20, 24}, false, false, {20, 21, 22, 23, 24}},
        {"a straight line from the first cell only", {20, 43, 44}, true, false, {20, 21, 22, 23, 24}},
        {"a column", {5, 46, 65}, true, false, {5, 25, 45, 65}},
        {"a diagonal as long as the shorter side",
         {21, 63, 197},
         true,
         false,
         {21, 42, 63, 84, 105, 126, 147, 168, 189}},
        {"mirrored across the middle", {0, 1}, false, true, {0, 1, 18, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BrickMap before = editor.level(1).bricks;
        editor.startStroke(1, c.reached[0], 7, c.mirror);
        for (std::size_t i = 1; i < c.reached.size(); ++i)
            editor.continueStroke(c.reached[i], c.straight);
        editor.endStroke();
        // Starting from the earlier map also checks that no other cell was touched. The diagonal
        // paints over the 3 in cell 42, which undo must bring back.
        BrickMap expected = before;
        for (int cell : c.painted)
            expected[static_cast<std::size_t>(cell)] = 7;
        EXPECT_EQ(editor.level(1).bricks, expected);
        editor.undo();
        EXPECT_EQ(editor.level(1).bricks, before);
    }
    // One undo for each case has emptied the history, so no stroke left more than one step.
    EXPECT_FALSE(editor.canUndo());
}

TEST_F(EditModel, ARightButtonStrokeClearsAndAStrokeThatChangesNothingLeavesNoStep)
{
    // Painting with 0 clears. Cells 0 and 1 hold the only bricks of this level, so the map ends up
    // empty.
    editor.startStroke(0, 0, 0, false);
    editor.continueStroke(1, false);
    editor.endStroke();
    EXPECT_EQ(editor.level(0).bricks, BrickMap{});
    editor.undo();
    // Cell 100 is already empty, so this stroke changes nothing. With the first one undone, a step
    // found below could only come from here.
    editor.startStroke(0, 100, 0, false);
    editor.endStroke();
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.unsaved());
}

// A file as a designer writes it by hand: LF line ends, a count line with words after it, digits
// spaced out, blank lines between levels, a note at the end.
const std::string kLevelOne = "data/BACK1.PCX\n1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n" + std::string(9, ' ') + "\n" +
                              [] {
                                  // These nine rows and the spaced-out one above make the ten of a
                                  // map. The line of nine spaces between them holds no cells.
                                  std::string rows;
                                  for (int r = 0; r < 9; ++r)
                                      rows += "00000000000000000000\n";
                                  return rows;
                              }() +
                              "\n\n";
const std::string kLevelTwo = "data\\BACK2.PCX\n" + std::string(20, '2') + "\n" + [] {
    std::string rows;
    for (int r = 0; r < 9; ++r)
        rows += "00000000000000000000\n";
    return rows;
}();
// All 200 cells on a single line, with no break between rows.
const std::string kLevelThree = "data\\BACK1.PCX\n" + std::string(200, '3') + "\n";
// Built from the constants above, which must stay defined before it: globals in one source file
// are initialised in the order they are written.
const std::string kHandWritten = "3 levels\n\n" + kLevelOne + kLevelTwo + kLevelThree + "that is all\n";

class HandWrittenPack : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFixedPictures();
        writeBackground("data/BACK1.PCX");
        writeBackground("data/BACK2.PCX");
        writeFile("DATA.BIN", kHandWritten);
        std::string problem;
        ASSERT_TRUE(editor.open(problem)) << problem;
        // Stops here if the odd layout was misread, before a test asks for a level that is not
        // there.
        ASSERT_EQ(editor.levelCount(), 3);
    }

    // A fatal failure in here only leaves this helper. The calling test goes on to its own checks.
    void save()
    {
        std::string problem;
        ASSERT_TRUE(editor.save(problem)) << problem;
    }

    TempGameDir dir;
    Editor editor;
};

TEST_F(HandWrittenPack, SavedUnchangedIsTheSameFile)
{
    save();
    EXPECT_EQ(readFile("DATA.BIN"), kHandWritten);
}

TEST_F(HandWrittenPack, OnlyTheEditedLevelIsWrittenAnewInTheFilesLineEnds)
{
    BrickMap bricks = editor.level(1).bricks;
    // The last cell of the map, so in the rewritten level the change shows as the last digit of
    // the last row.
    bricks[199] = 9;
    editor.setBricks(1, bricks);
    save();
    std::string levelTwo = "data\\BACK2.PCX\n" + std::string(20, '2') + "\n";
    for (int r = 0; r < 9; ++r)
        levelTwo += r == 8 ? "00000000000000000009\n" : "00000000000000000000\n";
    // Levels one and three are expected with their own odd spacing, as are the count line and the
    // closing note. Only level two is in the writer's plain form, with LF ends like the rest of
    // the file.
    EXPECT_EQ(readFile("DATA.BIN"), "3 levels\n\n" + kLevelOne + levelTwo + kLevelThree + "that is all\n");
    EXPECT_EQ(readByTheGame(), levelsOf(editor));
}

TEST_F(HandWrittenPack, LevelsMovedAndAddedKeepTheirBytesAndTheCountFollows)
{
    // The third level goes to the front, giving the order three, one, two, and the new level is
    // then added at the end.
    editor.moveLevel(2, -2);
    editor.addLevel(3, "data\\BACK2.PCX");
    save();
    const std::string added = "data\\BACK2.PCX\n" + [] {
        std::string rows;
        for (int r = 0; r < 10; ++r)
            rows += "00000000000000000000\n";
        return rows;
    }();
    // Only the number on the count line changes, its words stay, and the closing note still
    // follows the last level.
    EXPECT_EQ(readFile("DATA.BIN"), "4 levels\n\n" + kLevelThree + kLevelOne + kLevelTwo + added + "that is all\n");
    EXPECT_EQ(readByTheGame(), levelsOf(editor));
}

TEST_F(HandWrittenPack, ALevelChangedAndChangedBackIsWrittenAsItWas)
{
    // Cell 5 goes from 0 to 4 and back. Two edits were made, yet the pack must count as saved, so
    // what matters is the content and not whether something was edited.
    BrickMap bricks = editor.level(0).bricks;
    const BrickMap was = bricks;
    bricks[5] = 4;
    editor.setBricks(0, bricks);
    editor.setBricks(0, was);
    EXPECT_FALSE(editor.unsaved());
    save();
    EXPECT_EQ(readFile("DATA.BIN"), kHandWritten);
}

// A save that cannot be written leaves the DATA.BIN that was there whole, and says why.
TEST_F(EditModel, AFailedSaveLeavesTheOldFileWholeAndSaysWhy)
{
    struct Case {
        const char* name;
        const char* because;
        // Puts the obstacle in place and returns whether that worked. When it returns false the
        // case is skipped and lift is not called.
        std::function<bool()> impose;  // false: cannot be imposed here
        std::function<void()> lift;
    };
    rlimit limits{};
    ::getrlimit(RLIMIT_FSIZE, &limits);
    const std::vector<Case> cases{
        {"a full disk", "file too large",
         [&] {
             ::signal(SIGXFSZ, SIG_IGN);
             // Writing past the size limit raises SIGXFSZ, which ends the process by default; once
             // ignored, the write fails with an error instead. Only the soft limit is lowered, so
             // lift can raise it again without special rights. The two maps alone need 400 digits,
             // far over 64 bytes.
             rlimit small = limits;
             small.rlim_cur = 64;
             return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
         },
         [&] { ::setrlimit(RLIMIT_FSIZE, &limits); }},
        {"a read-only folder", "permission denied",
         [&] { return ::geteuid() != 0 && ::chmod(dir.path().c_str(), 0555) == 0; },
         [&] { ::chmod(dir.path().c_str(), 0755); }},
    };
    const std::string before = readFile("DATA.BIN");
    // One unsaved edit serves both cases, since a failed save must keep it.
    editor.startStroke(0, 150, 5, false);
    editor.endStroke();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.impose()) {
            std::printf("skipped %s: it cannot be made here (as root a folder is never read-only)\n", c.name);
            continue;
        }
        std::string problem;
        const bool saved = editor.save(problem);
        // Lifted before the checks, so that their output, if it goes to a file, is not cut by the
        // size limit and the folder can be written again whatever the checks find.
        c.lift();
        EXPECT_FALSE(saved);
        EXPECT_NE(problem.find(std::string("DATA.BIN: cannot write: ") + c.because), std::string::npos) << problem;
        EXPECT_NE(problem.find("as it was"), std::string::npos) << problem;
        EXPECT_EQ(readFile("DATA.BIN"), before);
        EXPECT_TRUE(editor.unsaved());
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            left.push_back(entry.path().filename().string());
        // The two entries are DATA.BIN and the data folder.
        EXPECT_EQ(left.size(), 2u) << "a temporary file was left behind";
    }
}

}  // namespace
