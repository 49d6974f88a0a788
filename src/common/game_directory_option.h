// The game directory on a program's command line: -d/--data DIR or a GAME_DIR operand, and the
// lines of --help that tell how the game directory is chosen.
#pragma once

#include <cstddef>
#include <string>

#include "common/command_line.h"

namespace cli {

// -d, --data DIR
Option gameDirectoryOption();

// How the game directory is chosen, the places it may be, and the one a run here would use.
std::string gameDirectoryHelp();

// Uses the game directory that the line names (--data DIR, or the operand at `operandIndex` if
// there is one), or else the one chooseGameDirectory finds. Returns 0 when the program may go on;
// otherwise its exit status, the reason written on standard error: kUsageError when two
// directories are named, 1 when no directory will do.
int useGameDirectoryFrom(const Program& program, const CommandLine& line, std::size_t operandIndex);

}  // namespace cli
