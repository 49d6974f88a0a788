// The game directory: which one a program chooses; reads that fall back from the player's
// directory to the installed content; the victory log written in the player's directory only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/globals.h"
#include "common/command_line.h"
#include "common/game_directory_option.h"
#include "gfx/image.h"
#include "platform/dos_file.h"
#include "platform/game_directory.h"
#include "rules/victory_log.h"
#include "support/game_fixture.h"
#include "world/playfield.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Makes the directory (and its parents) the current one for the object's lifetime.
class InDirectory {
public:
    // The initializer saves the old directory before the body changes it. A relative dir is
    // resolved against that old directory.
    explicit InDirectory(const fs::path& dir) : previous_(fs::current_path())
    {
        // The directory has to exist first, because fs::current_path(dir) throws when it cannot
        // enter it. An existing directory is no error here.
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    // Restoring in the destructor also covers a test that leaves its block early. The current
    // directory belongs to the whole process, so nested objects must end in reverse order, as
    // block scope ensures.
    ~InDirectory() { fs::current_path(previous_); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    fs::path previous_;
};

// Sets an environment variable (nullptr: unsets it) and puts the old value back afterwards.
class ScopedVariable {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the tests pass
    // string literals.
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        // The old value is copied into a std::string because a later setenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    ~ScopedVariable() { set(old_ ? old_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // A null value must go to unsetenv, as setenv needs a real string. An empty string does set
    // the variable, which is a different state from unset and has its own case in the places test.
    void set(const char* value) { value != nullptr ? setenv(name_, value, 1) : unsetenv(name_); }
    const char* name_;
    // Empty when the variable was not set at all, so that the destructor unsets it again instead
    // of leaving it set to an empty string.
    std::optional<std::string> old_;
};

// The current directory holds "player" and "installed" beside whatever a test puts there.
class GameDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override { resetGame(); }
    // The chosen directory outlives a test object, so it is put back to the default, the current
    // directory, before the next test.
    void TearDown() override { useGameDirectory({}); }

    // Reads through DosFile, so the path is looked up in the game directory in use. A failed open
    // comes back as a marker text, which lets a table of expected contents hold missing files too.
    static std::string contentsOf(const std::string& dosPath)
    {
        DosFile file;
        if (!file.open(dosPath, "rb"))
            return "(cannot open)";
        std::string read;
        // The character stays an int until it has been compared with kEndOfFile; only bytes that
        // belong to the content are narrowed to char.
        for (int c; (c = file.getChar()) != DosFile::kEndOfFile;)
            read.push_back(static_cast<char>(c));
        return read;
    }

    // Player first, installed as the fallback. The true marks a directory that may be created when
    // the victory log is written, as the two log tests show.
    static void useLayered() { useGameDirectory({"player", "installed", true}); }

    TempGameDir dir;
    // Relative names, resolved in the current directory of the test; they also appear as written
    // in the expected messages.
    const GameDirectoryPlaces places{"player", "installed"};
};

// ----- the choice

struct ChoiceCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    const char* what;
    std::vector<std::string> made;  // files made empty; a trailing "/" makes a directory
    // No value means that no directory was named, which is what the {} in the cases stands for.
    std::optional<std::string> named;
    bool playerKnown;
    GameDirectory chosen;  // when `problem` is empty
    std::string problem;
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class GameDirectoryChoiceTest : public GameDirectoryTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(GameDirectoryChoiceTest, ChoosesInOrder)
{
    const ChoiceCase& c = GetParam();
    for (const std::string& made : c.made) {
        if (made.back() == '/') {
            fs::create_directories(made);
        } else {
            // A bare name such as DATA.BIN has an empty parent path, which names no directory to
            // make, so "." takes its place. For mine/DATA.BIN the parent is mine.
            fs::create_directories(fs::path(made).parent_path().empty() ? "." : fs::path(made).parent_path());
            writeFile(made, "");
        }
    }
    const GameDirectoryChoice choice =
        chooseGameDirectory(c.named, c.playerKnown ? places : GameDirectoryPlaces{"", "installed"});
    // An empty problem marks a case that must succeed. The ASSERT ends the test before an empty
    // optional could be dereferenced, and prints the reason that was given instead.
    if (c.problem.empty()) {
        ASSERT_TRUE(choice.directory) << choice.problem;
        EXPECT_EQ(*choice.directory, c.chosen);
    } else {
        EXPECT_FALSE(choice.directory);
        EXPECT_EQ(choice.problem, c.problem);
    }
}

// The advice that ends each expected problem message, here and in the command line test; the
// doubled backslash is a single one in the output.
const std::string kWhatToName = "name the directory that holds DATA.BIN and data\\";

// Together the cases fix the order: a named directory, then the current one, then the player's
// layered over the installed one. An expected {} is the default GameDirectory, the current
// directory. A named directory that fails is an error even when DATA.BIN lies in the current one;
// there is no falling through to the next place.
INSTANTIATE_TEST_SUITE_P(
    Places, GameDirectoryChoiceTest,
    ::testing::Values(
        ChoiceCase{"NamedWinsOverTheCurrentOne", {"DATA.BIN", "mine/DATA.BIN"}, "mine", true, {"mine", "", false}, ""},
        ChoiceCase{"NamedHoldsItInAnyCase", {"mine/data.bin"}, "mine", true, {"mine", "", false}, ""},
        ChoiceCase{"CurrentOneWinsOverThePlayers", {"DATA.BIN", "player/DATA.BIN", "installed/DATA.BIN"}, {}, true, {}, ""},
        ChoiceCase{"CurrentOneHoldsItInAnyCase", {"Data.Bin"}, {}, true, {}, ""},
        ChoiceCase{"PlayersOverTheInstalledBeforeThePlayerHasAny", {"installed/DATA.BIN"}, {}, true,
                   {"player", "installed", true}, ""},
        ChoiceCase{"PlayersOwnLevelsWithoutAnInstall", {"player/DATA.BIN"}, {}, true, {"player", "installed", true}, ""},
        ChoiceCase{"ADirectoryNamedDataBinIsNoLevelFile", {"DATA.BIN/", "installed/DATA.BIN"}, {}, true,
                   {"player", "installed", true}, ""},
        ChoiceCase{"NoHomeTheInstalledContentAsItStands", {"installed/DATA.BIN"}, {}, false, {"installed", "", false}, ""},
        ChoiceCase{"NowhereNamesEveryPlaceLookedIn", {"data/"}, {}, true, {},
                   "no DATA.BIN in the current directory, player or installed; " + kWhatToName + " (see --help)"},
        ChoiceCase{"NamedDoesNotExist", {"DATA.BIN"}, "gone", true, {}, "gone: no such directory; " + kWhatToName},
        ChoiceCase{"NamedIsAFile", {"DATA.BIN", "afile"}, "afile", true, {}, "afile is not a directory; " + kWhatToName},
        ChoiceCase{"NamedHoldsNoLevelFile", {"DATA.BIN", "mine/data/"}, "mine", true, {},
                   "no DATA.BIN in mine; " + kWhatToName},
        // A game's folder without its level file stays the game directory, so that start-up
        // stops at the missing DATA.BIN instead of playing the installed levels.
        ChoiceCase{"CurrentOneWithPicturesButNoLevelFile", {"data/status.pcx", "installed/DATA.BIN"}, {}, true, {}, ""},
        ChoiceCase{"NamedWithPicturesButNoLevelFile", {"DATA.BIN", "mine/Data/STATUS.PCX"}, "mine", true,
                   {"mine", "", false}, ""}),
    [](const auto& param) { return std::string(param.param.what); });

// A null dataHome or home unsets that variable for the case; an empty player means that no
// directory could be worked out.
struct PlacesCase {
    const char* what;
    const char* dataHome;
    const char* home;
    std::string player;
};

class GameDirectoryPlacesTest : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(GameDirectoryPlacesTest, PlayersDirectoryFollowsTheXdgRules)
{
    // Both variables are set or unset in each case, so the environment of whoever runs the tests
    // cannot affect the result.
    const ScopedVariable dataHome("XDG_DATA_HOME", GetParam().dataHome);
    const ScopedVariable home("HOME", GetParam().home);
    EXPECT_EQ(gameDirectoryPlaces().player, GetParam().player);
}

// With /d the result is /d plus /brickfall. The relative "rel" and the empty value are passed
// over, so /h gives /h/.local/share/brickfall.
INSTANTIATE_TEST_SUITE_P(
    Environment, GameDirectoryPlacesTest,
    ::testing::Values(PlacesCase{"DataHome", "/d", "/h", "/d/brickfall"},
                      PlacesCase{"HomeWithoutDataHome", nullptr, "/h", "/h/.local/share/brickfall"},
                      PlacesCase{"RelativeDataHomeIsIgnored", "rel", "/h", "/h/.local/share/brickfall"},
                      PlacesCase{"EmptyDataHomeIsIgnored", "", "/h", "/h/.local/share/brickfall"},
                      PlacesCase{"NeitherKnown", nullptr, nullptr, ""}),
    [](const auto& param) { return std::string(param.param.what); });

// ----- reads and writes in the chosen directory

TEST_F(GameDirectoryTest, ReadsFallBackToTheInstalledContentFileByFile)
{
    fs::create_directories("installed/data");
    writeFile("installed/DATA.BIN", "installed levels");
    writeFile("installed/data/STATUS.PCX", "installed status");
    writeFile("installed/data/BACK.PCX", "installed back");
    // The case differs from the DOS paths below on purpose: data\BACK.PCX has to match both the
    // folder Data and the file back.pcx.
    fs::create_directories("player/Data");
    writeFile("player/Data/back.pcx", "player back");
    useLayered();

    const std::pair<const char*, const char*> reads[] = {
        {"DATA.BIN", "installed levels"},       // the player has none
        {"data\\STATUS.PCX", "installed status"},  // the player's data folder lacks it
        {"DATA\\status.pcx", "installed status"},  // found in any case in the installed content too
        {"data\\BACK.PCX", "player back"},       // the player's own wins, found in any case
        {"data\\NONE.PCX", "(cannot open)"},
    };
    for (const auto& [dosPath, expected] : reads)
        EXPECT_EQ(contentsOf(dosPath), expected) << dosPath;

    // Written after DATA.BIN was already read from the installed content: the next open must look
    // again and find the player's file, whatever the earlier answer was.
    writeFile("player/data.bin", "player levels");
    EXPECT_EQ(contentsOf("DATA.BIN"), "player levels");
}

TEST_F(GameDirectoryTest, NamedDirectoryHasNoFallback)
{
    fs::create_directories("installed/data");
    writeFile("installed/data/STATUS.PCX", "installed status");
    fs::create_directories("mine/data");
    writeFile("mine/data/BALLE.PCX", "my ball");
    // The empty second name means no fallback, so STATUS.PCX stays unfound although the installed
    // directory has it.
    useGameDirectory({"mine", "", false});
    EXPECT_EQ(contentsOf("data\\balle.pcx"), "my ball");
    EXPECT_EQ(contentsOf("data\\STATUS.PCX"), "(cannot open)");
}

TEST_F(GameDirectoryTest, VictoryLogGoesToThePlayersDirectoryOnlyWhichItMakes)
{
    fs::create_directories("installed");
    writeFile("installed/PALMAR.BIN", "installed log\r\n");
    // Neither player nor player/deeper exists yet, so the first append must make the whole path.
    // The second must add to the file, not replace it.
    useGameDirectory({"player/deeper", "installed", true});
    appendVictoryLog();
    appendVictoryLog();
    // The space after \xE9 ends the hex escape; a hex digit there would be read as part of it.
    const std::string entry = "// 01/01/00 - 00:00:00\r\nGagn\xE9 !\r\n\r\n";
    EXPECT_EQ(readFile("player/deeper/PALMAR.BIN"), entry + entry);
    EXPECT_EQ(readFile("installed/PALMAR.BIN"), "installed log\r\n");
    EXPECT_FALSE(fs::exists("PALMAR.BIN"));
}

TEST_F(GameDirectoryTest, NamedDirectoryIsNeverMadeForTheLog)
{
    useGameDirectory({"gone", "", false});
    appendVictoryLog();
    EXPECT_FALSE(fs::exists("gone"));
}

TEST_F(GameDirectoryTest, PlayersLevelsAndPictureWinOverTheInstalledOnes)
{
    {
        // The inner block ends this object before the next one is made; otherwise "player" would
        // be created inside installed.
        const InDirectory installed("installed");
        writeFixedPictures();
        writeLevelFile({{"data\\BACK1.PCX", mapWith({{0, 1}})}});
    }
    {
        const InDirectory player("player");
        writePicture("DATA/brique0.pcx", solidPicture(16, 8, 77));
        // Two levels on a background that only the installed content has.
        std::string text = "2\r\n\r\n";
        // The map is one string of 10 rows of 20 cells, and the level file wants a row on each
        // line: row 3 is the 20 characters from index 60.
        const std::string map = mapWith({{0, 1}});
        for (int level = 0; level < 2; ++level) {
            text += "data\\BACK1.PCX\r\n";
            for (int row = 0; row < 10; ++row)
                text += map.substr(static_cast<std::size_t>(row * 20), 20) + "\r\n";
        }
        writeFile("DATA.BIN", text);
    }
    useLayered();
    // The checks below read the loaded images and levels, so a failed start must end the test
    // here.
    ASSERT_TRUE(startUpToLevelSet());
    EXPECT_EQ(levelCount, 2);
    EXPECT_EQ(brickImages[0].pixels[0], 77);  // the player's brick
    EXPECT_EQ(brickImages[1].pixels[0], 42);  // the installed one
    gotoLevel(1);
    EXPECT_EQ(backgroundImage.width, 320);  // the installed background of the player's level
}

// ----- the command line

cli::Program runner()
{
    return {"brickfall-test", "SCRIPT [GAME_DIR]", "Tests the game directory's options.", {cli::gameDirectoryOption()}, 1, 2};
}

// Takes its arguments by value, because the program name is inserted in front as argv[0]. Returns
// the exit status: 0 once a directory is in use.
int useFrom(std::vector<const char*> args)
{
    args.insert(args.begin(), "brickfall-test");
    const cli::ParseResult parsed = cli::parseCommandLine(runner(), static_cast<int>(args.size()), args.data());
    EXPECT_TRUE(parsed.run);
    return cli::useGameDirectoryFrom(runner(), parsed.line, 1);
}

TEST_F(GameDirectoryTest, CommandLineNamesOneDirectory)
{
    // Points the player's directory into the temporary one, so that real files of the user cannot
    // influence the choice.
    const ScopedVariable dataHome("XDG_DATA_HOME", (dir.path() / "home").c_str());
    writeFile("DATA.BIN", "");
    fs::create_directories("mine");
    writeFile("mine/DATA.BIN", "");
    fs::create_directories("yours");
    writeFile("yours/DATA.BIN", "");

    for (const auto& args : std::vector<std::vector<const char*>>{{"s", "mine"}, {"--data", "mine", "s"}, {"s", "-dmine"}}) {
        // Cleared each time, so that each spelling has to select mine itself and cannot pass on
        // the previous round's result.
        useGameDirectory({});
        EXPECT_EQ(useFrom(args), 0) << args[1];
        EXPECT_EQ(gameDirectory(), (GameDirectory{"mine", "", false})) << args[1];
    }
    EXPECT_EQ(useFrom({"s"}), 0);
    EXPECT_EQ(gameDirectory(), GameDirectory{});

    for (const auto& args : std::vector<std::vector<const char*>>{{"s", "--data", "mine", "yours"}, {"-dmine", "-dyours", "s"}}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(useFrom(args), cli::kUsageError);
        const std::string said = testing::internal::GetCapturedStderr();
        // rfind with position 0 can match only at the start, so this checks the prefix and leaves
        // the rest of the message free.
        EXPECT_EQ(said.rfind("brickfall-test: two game directories, 'mine' and 'yours'", 0), 0u) << said;
    }

    testing::internal::CaptureStderr();
    EXPECT_EQ(useFrom({"s", "gone"}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "brickfall-test: gone: no such directory; " + kWhatToName + "\n");
}

TEST_F(GameDirectoryTest, HelpNamesThePlacesAndTheDirectoryUsedHere)
{
    const ScopedVariable dataHome("XDG_DATA_HOME", "/players/data");
    EXPECT_NE(cli::gameDirectoryHelp().find("  your own:   /players/data/brickfall\n"), std::string::npos);
    writeFile("DATA.BIN", "");
    // DATA.BIN was written after the first call, so the help has to work out the directory at the
    // time it is asked.
    EXPECT_NE(cli::gameDirectoryHelp().find("Used here when none is named: the current directory\n"), std::string::npos);
}

}  // namespace
