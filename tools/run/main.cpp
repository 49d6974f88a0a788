// brickfall-run SCRIPT [GAME_DIR]: runs the game on the headless machine in its game directory, fed
// by a script (or standard input for "-"), printing state lines and writing shots where it asks.
#include <cstdio>
#include <iostream>
#include <string>

#include "common/command_line.h"
#include "common/game_directory_option.h"
#include "script.h"
#include "scripted_run.h"

namespace {

// 1 is the game's own start-up failure.
constexpr int kDifferenceFound = 1;
constexpr int kBadScript = 2;
constexpr int kShotNotWritten = 3;

cli::Program program()
{
    return {"brickfall-run", "SCRIPT|- [GAME_DIR]",
            "Runs brickfall on the headless machine in virtual time, in its game directory, fed by a\n"
            "script of timed input; prints the state lines and writes the shots that the script asks for.",
            {cli::gameDirectoryOption(),
             {"check", 0, {}, "compare each state line's recorded state with the game's; stop at the first difference"}},
            1,
            2,
            "SCRIPT is a file of commands, or - for standard input (see the README); it and the shots'\n"
            "files are found from the current directory, whatever the game directory. A recording that\n"
            "brickfall made is such a script: with --check, its state lines and its content are checked.\n\n" +
                cli::gameDirectoryHelp() +
                "\nExit status: 0 the game ended; 1 start-up failed, or --check found a difference; 2 a bad\n"
                "command line or script; 3 a shot could not be written."};
}

}  // namespace

int main(int argc, char** argv)
{
    const cli::Program about = program();
    const cli::ParseResult parsed = cli::parseCommandLine(about, argc, argv);
    if (!parsed.run)
        return parsed.exitStatus;

    const std::string& name = parsed.line.operands.front();
    Script script;
    ScriptError error;
    const bool understood = name == "-" ? parseScript(std::cin, script, error) : parseScriptFile(name, script, error);
    if (!understood) {
        const std::string where = name == "-" ? "standard input" : name;
        if (error.lineNumber == 0)
            std::fprintf(stderr, "brickfall-run: %s: %s\n", where.c_str(), error.message.c_str());
        else
            std::fprintf(stderr, "brickfall-run: %s line %lld: %s\n", where.c_str(),
                         static_cast<long long>(error.lineNumber), error.message.c_str());
        return kBadScript;
    }

    if (const int status = cli::useGameDirectoryFrom(about, parsed.line, 1); status != 0)
        return status;

    bool shotFailed = false;
    ScriptCheck check{name == "-" ? "standard input" : name};
    const int status = runScript(script, stdout, shotFailed, parsed.line.has("check") ? &check : nullptr);
    std::fflush(stdout);
    if (check.failed)
        return kDifferenceFound;
    return status == 0 && shotFailed ? kShotNotWritten : status;
}
