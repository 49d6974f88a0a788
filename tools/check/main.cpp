// brickfall-check [GAME_DIR]: reads a level set the way the game does and reports every problem
// at once, one a line, in the style of a compiler.
#include <cstdio>

#include "check/game_directory_check.h"
#include "common/command_line.h"
#include "common/game_directory_option.h"
#include "platform/game_directory.h"

namespace {

// Parses the command line, settles which game directory to use, runs the checks on it and prints
// one line for each diagnostic, then a summary line. The parser and the later cli calls all work
// from the one description that program() builds. The directory has to be settled before
// checkGameDirectory(), which takes no argument, and the exit status is worked out from the same
// report that was printed.
cli::Program program()
{
    return {"brickfall-check", "[GAME_DIR]",
            "Checks a game directory (DATA.BIN and data\\) the way brickfall reads it, and reports every\n"
            "problem at once, one a line: FILE:LINE: error: WHAT (or warning:).",
            {cli::gameDirectoryOption(), {"werror", 0, {}, "treat warnings as errors"}},
            0,
            1,
            cli::gameDirectoryHelp() + "\n" + checkList() +
                "\nExit status: 0 the game starts and plays as written; 1 an error (or, with --werror, a\n"
                "warning), or no game directory; 2 a bad command line."};
}

}  // namespace

int main(int argc, char** argv)
{
    const cli::Program about = program();
    const cli::ParseResult parsed = cli::parseCommandLine(about, argc, argv);
    if (!parsed.run)
        return parsed.exitStatus;
    // A status other than 0 ends the run here, before any check is made or summary printed.
    if (const int status = cli::useGameDirectoryFrom(about, parsed.line, 0); status != 0)
        return status;

    const bool werror = parsed.line.has("werror");
    const CheckResult result = checkGameDirectory();
    for (const Diagnostic& diagnostic : result.report.inOrder())
        std::printf("%s\n", formatDiagnostic(diagnostic, werror).c_str());
    const std::string levels = result.levels > 0 ? std::to_string(result.levels) + (result.levels == 1 ? " level" : " levels")
                                                 : "does not start";
    std::printf("brickfall-check: %s: %s, %s\n", describeGameDirectory(gameDirectory()).c_str(), levels.c_str(),
                summaryOf(result.report, werror).c_str());
    // Warnings count against the run only under --werror: 0 errors and 2 warnings pass on 0
    // without the option and 1 with it.
    const bool failed = result.report.count(Severity::Error) > 0 || (werror && result.report.count(Severity::Warning) > 0);
    return cli::finishStandardOutput(about, failed ? 1 : 0, 1);
}
