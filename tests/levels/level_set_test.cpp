// The reader of DATA.BIN: the level files of tests/data/levels, what they read as, and every
// file that is refused with its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/load_failure.h"
#include "levels/level_set.h"
#include "platform/dos_file.h"
#include "platform/game_directory.h"
#include "platform/headless/headless_machine.h"
#include "support/game_fixture.h"

using namespace testing_support;
using headless::Event;

namespace {

const std::string kLevelData = std::string(BRICKFALL_TEST_DATA) + "/levels/";

// The maps of the two-level worked example, as make-fixtures writes them.
std::string map1() { return std::string(60, '1') + std::string(40, '2') + std::string(20, '3') + std::string(80, '0'); }
std::string map2()
{
    std::string map;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 20; ++c)
            map.push_back(static_cast<char>('0' + (r + c) % 10));
    return map;
}

std::string mapOf(int level)
{
    const std::uint8_t* cells = levelSet.brickMap[static_cast<std::size_t>(level)];
    std::string map;
    for (int i = 0; i < kBrickMapSize; ++i)
        map.push_back(static_cast<char>('0' + cells[i]));
    return map;
}

std::string pathOf(int level) { return levelSet.backgroundPath[static_cast<std::size_t>(level)].data(); }

std::vector<std::string> texts(Event::Kind kind)
{
    std::vector<std::string> found;
    for (const Event& event : headless::events())
        if (event.kind == kind)
            found.push_back(event.text);
    return found;
}

int count(Event::Kind kind) { return static_cast<int>(texts(kind).size()); }

class LevelSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGame();
        for (int k = 1; k <= 4; ++k)
            writePicture("data/LEVEL" + std::to_string(k) + ".PCX", solidPicture(4, 2, static_cast<std::uint8_t>(k)));
    }
    void TearDown() override { resetGame(); }

    // Copies the fixture in as DATA.BIN and reads it.
    bool loadFixture(const std::string& name)
    {
        // Removed first: MinGW's copy_file takes any two files for the same one, having no inodes.
        std::filesystem::remove("DATA.BIN");
        std::filesystem::copy_file(kLevelData + name, "DATA.BIN");
        return loadLevelSet();
    }

    TempGameDir dir;
};

// ----- files that read

class WorkedExampleTest : public LevelSetTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WorkedExampleTest, ReadsAsTheTwoLevelsOfTheExample)
{
    ASSERT_TRUE(loadFixture(GetParam())) << lastLoadFailure();
    EXPECT_EQ(levelCount, 2);
    EXPECT_EQ(pathOf(0), "data\\LEVEL1.PCX");
    EXPECT_EQ(pathOf(1), "data\\LEVEL2.PCX");
    EXPECT_EQ(mapOf(0), map1());  // cells 0 to 59 are 1, 60 to 99 are 2, 100 to 119 are 3, the rest 0
    EXPECT_EQ(mapOf(1), map2());  // hit points 0 to 9 kept as the file gives them
    EXPECT_EQ(levelSet.brickMap[2], nullptr);
    EXPECT_EQ(levelSet.backgroundPath[2][0], '\0');
}

INSTANTIATE_TEST_SUITE_P(Layouts, WorkedExampleTest,
                         ::testing::Values("two-levels.txt", "two-levels-crlf.txt", "two-levels-spaced.txt",
                                           "two-levels-one-line.txt", "empty-lines-before-paths.txt",
                                           "path-after-map-on-same-line.txt"),
                         [](const auto& param) {
                             std::string name = param.param;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

class CountLineTest : public LevelSetTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CountLineTest, GivesThreeLevels)
{
    ASSERT_TRUE(loadFixture(GetParam())) << lastLoadFailure();
    EXPECT_EQ(levelCount, 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(pathOf(k), "data\\LEVEL" + std::to_string(k + 1) + ".PCX");
        EXPECT_EQ(mapOf(k), std::string(200, static_cast<char>('1' + k)));
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, CountLineTest,
                         ::testing::Values("count-after-empty-line.txt", "count-with-text.txt",
                                           "count-leading-blanks.txt", "count-plus-sign.txt", "count-long-line.txt"),
                         [](const auto& param) {
                             std::string name = param.param;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST_F(LevelSetTest, EveryCharacterOtherThanADigitIsACellOfZero)
{
    // A tab, a dot, a letter, a lone carriage return and a # among the digits.
    ASSERT_TRUE(loadFixture("junk-cells.txt")) << lastLoadFailure();
    std::string expected(200, '1');
    for (const int cell : {3, 20, 41, 100, 150})
        expected[static_cast<std::size_t>(cell)] = '0';
    EXPECT_EQ(mapOf(0), expected);
}

TEST_F(LevelSetTest, LevelWithoutBricksIsReadAsWritten)
{
    // The game plays it (it can never be cleared); brickfall-check is where a designer hears of it.
    ASSERT_TRUE(loadFixture("level-without-bricks.txt")) << lastLoadFailure();
    EXPECT_EQ(levelCount, 4);
    EXPECT_EQ(mapOf(3), std::string(200, '0'));
}

TEST_F(LevelSetTest, LastDigitAsTheFilesLastByteCompletesTheLevel)
{
    ASSERT_TRUE(loadFixture("last-digit-last-byte.txt")) << lastLoadFailure();
    EXPECT_EQ(levelCount, 1);
    EXPECT_EQ(mapOf(0), map2());
}

TEST_F(LevelSetTest, EofMarkEndsTheFileAfterTheLastMap)
{
    // What follows the 1Ah would be a second level naming a missing picture: it is never read.
    ASSERT_TRUE(loadFixture("eof-mark-after-last-map.txt")) << lastLoadFailure();
    EXPECT_EQ(levelCount, 1);
    EXPECT_EQ(mapOf(0), map1());
    EXPECT_EQ(texts(Event::Kind::FailedOpen).size(), 0u);
}

TEST_F(LevelSetTest, SwallowedCharacterCanBeThePathsFirst)
{
    // The original consumes one character after the 200th cell, so a path that follows the last
    // digit on the same line loses its first character.
    writeFile("DATA.BIN", "2\n" + std::string("data\\LEVEL1.PCX\n") + map1() + "data\\LEVEL2.PCX\n" + map2());
    EXPECT_FALSE(loadLevelSet());
    EXPECT_EQ(lastLoadFailure(), "ata\\LEVEL2.PCX: cannot open: no such file (the background of level 2, DATA.BIN line 3)");
}

// The process's open descriptors, as Linux lists them; Windows (Wine) lists none of its own.
std::size_t openDescriptors()
{
#ifdef _WIN32
    return 0;
#else
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
#endif
}

TEST_F(LevelSetTest, EachBackgroundIsOpenedOnceAsATestAndNotLoaded)
{
    const std::size_t descriptorsBefore = openDescriptors();
    ASSERT_TRUE(loadFixture("two-levels-crlf.txt"));
    EXPECT_EQ(texts(Event::Kind::OpenFile),
              (std::vector<std::string>{"DATA.BIN rt", "data\\LEVEL1.PCX rb", "data\\LEVEL2.PCX rb"}));
    // Two brick maps and nothing else: no picture was decoded.
    EXPECT_EQ(count(Event::Kind::Alloc), 2);
    EXPECT_EQ(headless::liveBlocks(), 2u);
    // And every file is closed again.
    EXPECT_EQ(openDescriptors(), descriptorsBefore);
}

TEST_F(LevelSetTest, LevelFileIsFoundInAnyCase)
{
    std::filesystem::copy_file(kLevelData + "two-levels.txt", "data.bin");
    EXPECT_TRUE(loadLevelSet()) << lastLoadFailure();
}

TEST_F(LevelSetTest, TwentyFiveLevelsAreTheMost)
{
    std::vector<LevelText> levels;
    for (int k = 0; k < 25; ++k)
        levels.push_back({"data\\LEVEL" + std::to_string(k % 4 + 1) + ".PCX", mapWith({{k * 8, k % 9 + 1}})});
    writeLevelFile(levels);
    ASSERT_TRUE(loadLevelSet()) << lastLoadFailure();
    EXPECT_EQ(levelCount, 25);
    EXPECT_EQ(levelSet.brickMap[24][192], 24 % 9 + 1);
    EXPECT_EQ(pathOf(24), "data\\LEVEL1.PCX");
}

TEST_F(LevelSetTest, PathOf259CharactersIsKept)
{
    const std::string directory = "data/" + std::string(200, 'd');
    std::filesystem::create_directories(directory);
    const std::string file = std::string(53, 'f');  // data\ + 200 + \ + 53 = 259 characters
    writePicture(directory + "/" + file, solidPicture(1, 1, 1));
    const std::string path = "data\\" + std::string(200, 'd') + "\\" + file;
    ASSERT_EQ(path.size(), 259u);
    writeFile("DATA.BIN", "1\n" + path + "\n" + std::string(200, '7') + "\n");
    ASSERT_TRUE(loadLevelSet()) << lastLoadFailure();
    EXPECT_EQ(pathOf(0), path);
}

// ----- refusals

struct RefusalCase {
    const char* fixture;
    const char* message;
};

class LevelSetRefusalTest : public LevelSetTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LevelSetRefusalTest, IsRefusedWithItsMessage)
{
    EXPECT_FALSE(loadFixture(GetParam().fixture));
    EXPECT_EQ(lastLoadFailure(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LevelSetRefusalTest,
    ::testing::Values(
        RefusalCase{"count-after-two-empty-lines.txt", "DATA.BIN line 2: no levels"},
        RefusalCase{"count-zero.txt", "DATA.BIN line 1: no levels"},
        RefusalCase{"count-negative.txt", "DATA.BIN line 1: no levels"},
        RefusalCase{"count-not-a-number.txt", "DATA.BIN line 1: no levels"},
        RefusalCase{"count-too-many.txt", "DATA.BIN line 1: 26 levels, more than 25"},
        RefusalCase{"count-huge.txt", "DATA.BIN line 1: more than 25 levels"},
        RefusalCase{"path-trailing-spaces.txt",
                    "\"data\\LEVEL1.PCX   \": cannot open: no such file (the background of level 1, DATA.BIN line 2)"},
        RefusalCase{"missing-background.txt", "data\\NONE.PCX: cannot open: no such file (the background of level 2, DATA.BIN line 13)"},
        RefusalCase{"fewer-levels-than-announced.txt", "DATA.BIN line 25: level 3 of 5 is incomplete"},
        RefusalCase{"short-map.txt", "DATA.BIN line 11: level 1 of 1 is incomplete: its map has 143 of 200 cells"},
        RefusalCase{"eof-mark-in-map.txt", "DATA.BIN line 17: level 2 of 2 is incomplete: its map has 67 of 200 cells"},
        RefusalCase{"long-path.txt", "DATA.BIN line 2: the background path of level 1 is longer than 259 characters"}),
    [](const auto& param) {
        std::string name = param.param.fixture;
        name = name.substr(0, name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(LevelSetTest, MissingLevelFileAllocatesNothing)
{
    EXPECT_FALSE(loadLevelSet());
    EXPECT_EQ(lastLoadFailure(), "DATA.BIN: cannot open: no such file");
    EXPECT_EQ(count(Event::Kind::Alloc), 0);
}

TEST_F(LevelSetTest, RefusedBackgroundStopsTheReadingThere)
{
    ASSERT_FALSE(loadFixture("missing-background.txt"));
    // The level before stays as read; nothing of the file after the failed open is read.
    EXPECT_EQ(pathOf(0), "data\\LEVEL1.PCX");
    EXPECT_EQ(mapOf(0), map1());
    EXPECT_EQ(pathOf(1), "data\\NONE.PCX");
    EXPECT_EQ(mapOf(1), std::string(200, '0'));
}

TEST_F(LevelSetTest, BackgroundThePcxReaderRefusesEndsTheLoadNamingItsLevel)
{
    // Level 2's picture as the PCX reader refuses it, with the reader's own reason.
    const std::string pngStart("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\1@\0\0\0\xc8\x08\x02\0\0\0", 29);
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a PNG file", pngStart + std::string(200, 'x'), "is a PNG picture, not a PCX: convert it with brickfall-pcx"},
        {"a file shorter than a header", "\x0a\x05\x01\x08", "not a usable PCX picture: shorter than its 128-byte header"},
        {"640 x 400 pixels", [] {
             const std::vector<std::uint8_t> bytes = encodePcx(solidPicture(640, 400, 7), fixtureColours());
             return std::string(bytes.begin(), bytes.end());
         }(),
         "not a usable PCX picture: 256000 pixels, more than 65535"},
    };
    for (const auto& c : cases) {
        writeFile("data/LEVEL2.PCX", c.bytes);
        headless::clearEvents();
        EXPECT_FALSE(loadFixture("two-levels.txt")) << c.what;
        EXPECT_EQ(lastLoadFailure(), std::string("data\\LEVEL2.PCX: ") + c.reason +
                                         " (the background of level 2, DATA.BIN line 14)")
            << c.what;
        EXPECT_EQ(count(Event::Kind::Alloc), 2) << c.what << ": the pictures are not decoded";
        freeLevelSet();
    }
}

namespace {

// A symbolic link, where the host makes them (Wine does not).
bool makeLink(const std::filesystem::path& target, const std::filesystem::path& link)
{
    std::error_code error;
    std::filesystem::create_symlink(target, link, error);
    return !error;
}

}  // namespace

// A shared pack reads nothing of the machine outside its folder: such a path is refused before
// anything is opened, the way a missing picture is; a path that leaves and comes back is fine.
TEST_F(LevelSetTest, BackgroundOutsideTheGameDirectoryIsRefusedNamingItsLine)
{
    std::filesystem::create_directory("sub");
    const bool links = makeLink("/etc/passwd", "data/LINK.PCX") && makeLink("../data", "sub/back");
    std::ifstream in(kLevelData + "two-levels.txt", std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string level2 = "data\\LEVEL2.PCX";
    auto loadWithSecondPath = [&](const std::string& path) {
        std::string text = original;
        text.replace(text.find(level2), level2.size(), path);
        writeFile("DATA.BIN", text);
        const bool loaded = loadLevelSet();
        freeLevelSet();
        return loaded;
    };
    for (const char* path : {"\\etc\\passwd", "/etc/passwd", "..\\LEVEL2.PCX", "data\\..\\..\\etc\\passwd", "data\\LINK.PCX"}) {
        if (!links && std::string(path) == "data\\LINK.PCX")
            continue;
        EXPECT_FALSE(loadWithSecondPath(path)) << path;
        EXPECT_EQ(lastLoadFailure(), std::string(path) +
                                         ": leads outside the game directory; a pack's files stay in its own folder"
                                         " (the background of level 2, DATA.BIN line 14)");
    }
    EXPECT_TRUE(loadWithSecondPath("data\\..\\data\\LEVEL2.PCX"));
    if (links) {
        EXPECT_TRUE(loadWithSecondPath("sub\\back\\LEVEL2.PCX"));
    }
}

// The player's own folder reads what it lacks from the installed content, and only from there.
TEST_F(LevelSetTest, BackgroundOfThePlayersFolderMayLieInTheInstalledContent)
{
    std::filesystem::create_directories("own/data");
    std::filesystem::copy_file(kLevelData + "two-levels.txt", "own/DATA.BIN");
    std::filesystem::create_directory("installed");
    std::filesystem::rename("data", "installed/data");
    if (!makeLink(std::filesystem::absolute("installed/data/LEVEL2.PCX"), "own/data/LEVEL1.PCX"))
        GTEST_SKIP() << "this host makes no symbolic links";
    useGameDirectory({"own", "installed", false});
    EXPECT_TRUE(loadLevelSet());
    freeLevelSet();
    std::filesystem::remove("own/data/LEVEL1.PCX");
    std::filesystem::create_symlink("/etc/passwd", "own/data/LEVEL1.PCX");
    EXPECT_FALSE(loadLevelSet());
    useGameDirectory({});
    EXPECT_EQ(lastLoadFailure(), "data\\LEVEL1.PCX: leads outside the game directory; a pack's files stay in its own"
                                 " folder (the background of level 1, DATA.BIN line 3)");
}

TEST_F(LevelSetTest, FailedAllocationOfABrickMapFailsTheLoad)
{
    headless::failAllocationsAfter(1);
    std::filesystem::copy_file(kLevelData + "two-levels.txt", "DATA.BIN");
    EXPECT_FALSE(loadLevelSet());
    EXPECT_EQ(lastLoadFailure(), "DATA.BIN: out of memory");
    EXPECT_EQ(levelSet.brickMap[1], nullptr);
}

// ----- freeing

TEST_F(LevelSetTest, FreeLevelSetGivesBackEveryMapItRead)
{
    ASSERT_TRUE(loadFixture("count-plus-sign.txt"));
    std::vector<const void*> maps(levelSet.brickMap.begin(), levelSet.brickMap.begin() + 3);
    headless::clearEvents();
    freeLevelSet();
    std::vector<const void*> freed;
    for (const Event& event : headless::events())
        if (event.kind == Event::Kind::Free)
            freed.push_back(event.block);
    EXPECT_EQ(freed, maps);
    EXPECT_EQ(headless::liveBlocks(), 0u);
}

// ----- the two readers

TEST_F(LevelSetTest, ReadLineTellsALineFeedFromTheEnd)
{
    writeFile("lines.txt", "first\r\n\r\nthird line\r\nlast");
    DosFile file;
    ASSERT_TRUE(file.open("lines.txt", "rt"));
    char buffer[8];
    bool overlong = true;
    EXPECT_EQ(readLine(buffer, sizeof buffer, file, overlong), 1);
    EXPECT_STREQ(buffer, "first");
    EXPECT_FALSE(overlong);
    EXPECT_EQ(readLine(buffer, sizeof buffer, file, overlong), 1);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(readLine(buffer, sizeof buffer, file, overlong), 1);
    EXPECT_STREQ(buffer, "third l");  // cut, and the rest of the line read all the same
    EXPECT_TRUE(overlong);
    EXPECT_EQ(readLine(buffer, sizeof buffer, file, overlong), -1);
    EXPECT_STREQ(buffer, "last");
    EXPECT_FALSE(overlong);
    EXPECT_EQ(readLine(buffer, sizeof buffer, file, overlong), -1);
    EXPECT_STREQ(buffer, "");
}

TEST_F(LevelSetTest, ReadAtReadsOneBlockFromAnOffset)
{
    writeFile("block.bin", "0123456789");
    DosFile file;
    ASSERT_TRUE(file.open("block.bin", "rb"));
    char buffer[8] = {};
    EXPECT_EQ(readAt(buffer, 3, 4, file), 1);
    EXPECT_EQ(std::string(buffer, 3), "456");
    EXPECT_EQ(readAt(buffer, 4, 8, file), 0);  // only two bytes left
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_EQ(readAt(buffer, 1, -1, file), 0);  // no such position
    EXPECT_EQ(readAt(buffer, 0, 10, file), 1);
}

}  // namespace
