// The programs' shared command line: options in their GNU forms, --help and --version, and the
// usage errors that end a program with status 2.
#include <gtest/gtest.h>

#include <vector>

#include "common/command_line.h"

namespace {

// Feeds argument lists to the shared parser through one made-up program and checks what comes
// back: the options and operands when the program should run, or the exit status when it should
// not. Text the parser prints itself is captured, help and version from standard output and
// complaints from standard error. The last test swaps in option tables that contradict themselves.
cli::Program testProgram()
{
    // An option with a value name, such as DIR, needs a value; one with {} there is a switch and
    // refuses it. One operand is accepted, and a second is an error.
    return {"brickfall-test",
            "[GAME_DIR]",
            "Tests the parser.",
            {{"data", 'd', "DIR", "the game directory"}, {"fullscreen", 'f', {}, "fullscreen"}, {"window", 'w', {}, "window"}},
            0,
            1,
            "Files: none."};
}

cli::ParseResult parse(std::vector<const char*> args)
{
    // The parser expects the program's name in front, as main gets it. `args` is a copy, so the
    // caller's list is unchanged.
    args.insert(args.begin(), "brickfall-test");
    return cli::parseCommandLine(testProgram(), static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, TakesEveryFormOfAValueAndSwitchesInTheirOrder)
{
    // In "-fd x" the last letter of the bundle takes the next argument. In the last list the
    // option is given twice, and the later value x wins over y.
    for (const auto& args : std::vector<std::vector<const char*>>{
             {"--data", "x"}, {"--data=x"}, {"-d", "x"}, {"-dx"}, {"-fd", "x"}, {"--data", "y", "-dx"}}) {
        const cli::ParseResult result = parse(args);
        ASSERT_TRUE(result.run) << args.front();
        EXPECT_EQ(result.line.value("data"), "x") << args.front();
    }
    // After "--" nothing is an option any more, so an argument that starts with a dash becomes an
    // operand.
    const cli::ParseResult bundled = parse({"-fw", "--", "-not-an-option"});
    ASSERT_TRUE(bundled.run);
    EXPECT_TRUE(bundled.line.has("fullscreen"));
    EXPECT_TRUE(bundled.line.has("window"));
    EXPECT_FALSE(bundled.line.has("data"));
    EXPECT_EQ(bundled.line.operands, std::vector<std::string>{"-not-an-option"});
    // A lone dash is an operand too, not an option without a letter.
    EXPECT_EQ(parse({"-"}).line.operands, std::vector<std::string>{"-"});
}

TEST(CommandLine, HelpAndVersionAnswerAndEndWithSuccess)
{
    // Capturing has to start before the call, because parseCommandLine prints the help itself.
    testing::internal::CaptureStdout();
    // Two operands are one too many, yet help is still given and the status is 0: a request for
    // help goes before that error.
    const cli::ParseResult help = parse({"--window", "-h", "too", "many"});
    const std::string helpOut = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(helpOut.rfind("usage: brickfall-test [OPTIONS] [GAME_DIR]\nTests the parser.\n", 0), 0u) << helpOut;
    EXPECT_NE(helpOut.find("  -d, --data DIR    the game directory\n"), std::string::npos) << helpOut;
    EXPECT_NE(helpOut.find("  -V, --version     show the version and exit\n"), std::string::npos) << helpOut;
    EXPECT_NE(helpOut.find("\nFiles: none.\n"), std::string::npos) << helpOut;

    testing::internal::CaptureStdout();
    const cli::ParseResult version = parse({"-V"});
    // The macro must be a string literal, since it is joined to its neighbours at compile time.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "brickfall-test " BRICKFALL_TEST_VERSION "\n");
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.exitStatus, 0);
}

TEST(CommandLine, UsageErrorsSayWhatWasWrongInOneLineThenTheUsage)
{
    const struct {
        std::vector<const char*> args;
        const char* firstLine;
    } cases[] = {
        {{"--frobnicate"}, "brickfall-test: unknown option '--frobnicate' (see 'brickfall-test --help')"},
        {{"-x"}, "brickfall-test: unknown option '-x' (see 'brickfall-test --help')"},
        {{"--data"}, "brickfall-test: option '--data' needs a DIR (see 'brickfall-test --help')"},
        {{"--window=yes"}, "brickfall-test: option '--window' takes no value (see 'brickfall-test --help')"},
        {{"one", "two"}, "brickfall-test: too many arguments: 'two' (see 'brickfall-test --help')"},
        // What a terminal would act on is escaped, as in text from files.
        {{"--\x1b]0;owned\x07"}, "brickfall-test: unknown option '--\\x1B]0;owned\\x07' (see 'brickfall-test --help')"},
        {{"-\x1b"}, "brickfall-test: unknown option '-\\x1B' (see 'brickfall-test --help')"},
        {{"one", "\x1b[2J"}, "brickfall-test: too many arguments: '\\x1B[2J' (see 'brickfall-test --help')"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const cli::ParseResult result = parse(c.args);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(result.run) << c.firstLine;
        EXPECT_EQ(result.exitStatus, cli::kUsageError) << c.firstLine;
        // Compares everything printed, so each error gives exactly one line of explanation and one
        // of usage.
        EXPECT_EQ(err, std::string(c.firstLine) + "\nusage: brickfall-test [OPTIONS] [GAME_DIR]\n");
    }
}

TEST(CommandLine, RefusesAProgramWhoseOptionsShareAName)
{
    // A clash can be between two letters, with the built-in -h, or between two long names.
    const struct {
        std::vector<cli::Option> options;
        const char* message;
    } cases[] = {
        {{{"data", 'd', "DIR"}, {"dither", 'd', "HOW"}}, "brickfall-test: its options clash: -d is both --data and --dither\n"},
        {{{"hush", 'h'}}, "brickfall-test: its options clash: -h is both --hush and --help\n"},
        {{{"data", 'd', "DIR"}, {"data", 'D', "DIR"}}, "brickfall-test: its options clash: --data is named twice\n"},
    };
    for (const auto& c : cases) {
        cli::Program program = testProgram();
        program.options = c.options;
        // Even --help is not answered: the table is refused first, with a status of its own and no
        // usage line.
        const char* args[] = {"brickfall-test", "--help"};
        testing::internal::CaptureStderr();
        const cli::ParseResult result = cli::parseCommandLine(program, 2, args);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_FALSE(result.run) << c.message;
        EXPECT_EQ(result.exitStatus, cli::kOptionsClash) << c.message;
    }
}

}  // namespace
