// The brickfall-edit program before its window: the command line, --new, and what it says where
// no window can be opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/game_fixture.h"
#include "support/run_program.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

ProgramRun runEditor(const std::string& arguments) { return runProgram(BRICKFALL_EDIT, arguments); }

class EditCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories("defaults/data");
        fs::current_path("defaults");
        writeFixedPictures();
        writeLevelFile({{"data\\BACK1.PCX", mapWith({{3, 1}})}});
        fs::current_path("..");
    }

    TempGameDir dir;
};

TEST_F(EditCommand, AnswersVersionAndRefusesANewPackBesideAGameDirectory)
{
    EXPECT_EQ(runEditor("--version").output, std::string("brickfall-edit ") + BRICKFALL_TEST_VERSION + "\n");
    const ProgramRun both = runEditor("--new mine defaults");
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.output.find("give no GAME_DIR with it"), std::string::npos) << both.output;
}

TEST_F(EditCommand, WithoutADisplaySaysSoAtOnceAndMakesNothing)
{
    const ProgramRun bare = runProgram("env", std::string("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                                                  BRICKFALL_EDIT + " --new mine -d defaults");
    EXPECT_EQ(bare.status, 1);
    EXPECT_EQ(bare.output, "brickfall-edit: no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)\n");
    EXPECT_FALSE(fs::exists("mine"));
}

TEST_F(EditCommand, NewNeverGoesOverAPackThatIsThere)
{
    // A display that is named but cannot be opened: the pack is looked at before any window.
    const ProgramRun run =
        runProgram("env", std::string("DISPLAY=:65000 ") + BRICKFALL_EDIT + " --new defaults -d defaults");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("defaults/DATA.BIN: a pack is there already: open it with brickfall-edit defaults"),
              std::string::npos)
        << run.output;
}

}  // namespace
