// The brickfall-check program: its output, summary line and exit statuses.
#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.h"
#include "support/run_program.h"

using namespace testing_support;

namespace {

// Runs the checker as a program of its own and compares what it prints and the status it ends
// with. The fixture builds a game directory named pack below the current one; the tests then spoil
// one of its files, or none, and pass its name as an argument.
ProgramRun runCheck(const std::string& arguments) { return runProgram(BRICKFALL_CHECK, arguments); }

class CheckCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two writers that follow take no directory, so the current directory is moved into
        // pack for them and back again, which leaves "pack" valid as an argument.
        std::filesystem::create_directories("pack/data");
        std::filesystem::current_path("pack");
        writeFixedPictures();
        writeLevelFile({{"data\\BACK1.PCX", mapWith({{3, 1}})}, {"data\\BACK2.PCX", mapWith({{4, 2}})}});
        std::filesystem::current_path("..");
    }

    // As a member it is constructed before SetUp runs and lasts until the test body has ended.
    TempGameDir dir;
};

TEST_F(CheckCommandTest, CleanSetExitsZeroWithASummary)
{
    const ProgramRun run = runCheck("pack");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "brickfall-check: pack: 2 levels, no problems\n");
}

TEST_F(CheckCommandTest, WarningsFailOnlyWithWerror)
{
    // Replaces a good background with one that is only too tall, which is a warning and not an
    // error.
    writePicture("pack/data/BACK2.PCX", solidPicture(320, 204, 120));
    const ProgramRun plain = runCheck("pack");
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.output, "pack/data/BACK2.PCX: warning: is 320 x 204: the game shows only its top-left 320 x 179\n"
                            "brickfall-check: pack: 2 levels, 1 warning\n");
    // The same directory again: the option turns the word on the line, the count in the summary
    // and the status, but not the message.
    const ProgramRun strict = runCheck("--werror pack");
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.output, "pack/data/BACK2.PCX: error: is 320 x 204: the game shows only its top-left 320 x 179\n"
                             "brickfall-check: pack: 2 levels, 1 error\n");
}

TEST_F(CheckCommandTest, ErrorsExitOneAndTheCurrentDirectoryIsTheDefault)
{
    std::filesystem::remove("pack/data/BRIQUE2.PCX");
    // Run from inside pack with no argument, so the reported path has no "pack/" in front.
    std::filesystem::current_path("pack");
    const ProgramRun run = runCheck("");
    std::filesystem::current_path("..");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "data/BRIQUE2.PCX: error: cannot open: no such file\n"
                          "brickfall-check: the current directory: does not start, 1 error\n");
}

TEST_F(CheckCommandTest, BadCommandLinesExitTwo)
{
    for (const char* arguments : {"--strict pack", "pack pack", "--data pack pack"}) {
        const ProgramRun run = runCheck(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        // rfind from position 0 can match only at the start, so this tests the prefix and leaves
        // the rest of the message open.
        EXPECT_EQ(run.output.rfind("brickfall-check: ", 0), 0u) << run.output;
    }
    EXPECT_EQ(runCheck("--help").status, 0);
    // No game directory to check is an error of the check, as a missing DATA.BIN is.
    const ProgramRun missing = runCheck("no-such-pack");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output, "brickfall-check: no-such-pack: no such directory; name the directory that holds DATA.BIN "
                              "and data\\\n");
}

}  // namespace
