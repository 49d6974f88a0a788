// brickfall-run SCRIPT [GAME_DIR]: runs the game on the headless machine in its game directory, fed
// by a script (or standard input for "-"), printing state lines and writing shots where it asks.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/command_line.h"
#include "common/game_directory_option.h"
#include "platform/dos_file.h"
#include "script.h"
#include "scripted_run.h"
#include "shot_paths.h"

namespace {

// 1 is the game's own start-up failure.
constexpr int kDifferenceFound = 1;
constexpr int kBadScript = 2;
// Given only when the run itself ended with 0, so it never hides another failure.
constexpr int kShotNotWritten = 3;
// Outweighs the other results of a run, since main tests for it first.
constexpr int kOutputNotWritten = 4;
// Shared by the option table and the lookup in main, so that the two cannot drift apart.
constexpr const char* kShotsOption = "shots";

cli::Program program()
{
    return {"brickfall-run", "SCRIPT|- [GAME_DIR]",
            "Runs brickfall on the headless machine in virtual time, in its game directory, fed by a\n"
            "script of timed input; prints the state lines and writes the shots that the script asks for.",
            {cli::gameDirectoryOption(),
             {"check", 0, {}, "compare each state line's recorded state with the game's; stop at the first difference"},
             {kShotsOption, 0, "DIR", "the folder the shots go to (the current directory by default)"}},
            1,
            2,
            "SCRIPT is a file of commands, or - for standard input (see the README); it and the shots'\n"
            "files are found from the current directory, whatever the game directory. A shot goes only\n"
            "to a regular file below the folder of the shots: an absolute path, '..', a symbolic link\n"
            "and a device, a FIFO or a folder in its place are refused before the run. A recording that\n"
            "brickfall made is such a script: with --check, its state lines and its content are checked.\n\n" +
                cli::gameDirectoryHelp() +
                "\nExit status: 0 the game ended; 1 start-up failed, or --check found a difference; 2 a bad\n"
                "command line or script; 3 a shot could not be written; 4 standard output could not be\n"
                "written (the run ends there)."};
}

}  // namespace

// Reads the whole script and checks its shot paths before the game directory is entered, because
// both are found from the directory the user started in. Only then does the game run, and its
// result, the check, the shots and the output are weighed into one exit status.
int main(int argc, char** argv)
{
    const cli::Program about = program();
    const cli::ParseResult parsed = cli::parseCommandLine(about, argc, argv);
    if (!parsed.run)
        return parsed.exitStatus;

    // At least one operand is there, since program() asks for one or two.
    const std::string& name = parsed.line.operands.front();
    Script script;
    ScriptError error;
    const std::string shots = parsed.line.value(kShotsOption).value_or("");
    // The shot paths are checked only when the script was read. Whichever step fails first has
    // filled `error`, which the message below prints.
    const bool understood = (name == "-" ? parseStandardInput(script, error) : parseScriptFile(name, script, error)) &&
                            checkShotPaths(script, shots, error);
    if (!understood) {
        const std::string where = name == "-" ? "standard input" : name;
        // Line number 0 stands for the script as a whole, so no line is named.
        if (error.lineNumber == 0)
            std::fprintf(stderr, "brickfall-run: %s: %s\n", where.c_str(), error.message.c_str());
        else
            std::fprintf(stderr, "brickfall-run: %s line %lld: %s\n", where.c_str(),
                         static_cast<long long>(error.lineNumber), error.message.c_str());
        return kBadScript;
    }

    // GAME_DIR is operand 1 here, after SCRIPT.
    if (const int status = cli::useGameDirectoryFrom(about, parsed.line, 1); status != 0)
        return status;

    ScriptedRunEnd end;
    ScriptCheck check{name == "-" ? "standard input" : name};
    // Progress is asked for only when standard error is a terminal, so a redirected one is left
    // without it.
    const bool showProgress = ::isatty(STDERR_FILENO) == 1;
    // Without --check the call leaves `check` out, so check.failed keeps its initial value and
    // cannot turn the status into a difference.
    const int status = parsed.line.has("check") ? runScript(script, shots, stdout, end, showProgress, check)
                                                : runScript(script, shots, stdout, end, showProgress);
    // Lost output comes first: state lines that never arrived make the other results moot.
    if (end.outputError != 0) {
        std::fprintf(stderr, "brickfall-run: cannot write standard output: %s\n", fileErrorText(end.outputError).c_str());
        std::fclose(stdout);
        return kOutputNotWritten;
    }
    // A difference outranks the rest. A lost shot counts only after a run that ended with 0, and
    // otherwise the run's own status stands.
    const int ended = check.failed ? kDifferenceFound : status == 0 && end.shotFailed ? kShotNotWritten : status;
    return cli::finishStandardOutput(about, ended, kOutputNotWritten);
}
