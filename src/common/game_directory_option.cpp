// The game directory on the command line of every program that runs or reads the game's files.
#include "common/game_directory_option.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "platform/game_directory.h"

namespace cli {

namespace {
// The option table and the search in useGameDirectoryFrom share this name, so the option cannot be
// renamed in one and missed in the other.
constexpr const char* kDataOption = "data";
}

Option gameDirectoryOption()
{
    return {kDataOption, 'd', "DIR", "the game directory: the one that holds DATA.BIN and data\\"};
}

std::string gameDirectoryHelp()
{
    const GameDirectoryPlaces places = gameDirectoryPlaces();
    // Nothing is passed as named, so the help shows the default choice even when the line it was
    // asked on names a directory.
    const GameDirectoryChoice choice = chooseGameDirectory(std::nullopt, places);
    std::string text =
        "The game directory holds DATA.BIN and data\\, and the victory log PALMAR.BIN is written in it.\n"
        "It is the one named on the command line; else the current directory when it holds DATA.BIN\n"
        "or data\\STATUS.PCX; else your own directory, where a file that is not there is read from the\n"
        "installed content:\n";
    text += "  your own:   " + (places.player.empty() ? std::string("none (HOME is not set)") : places.player) + "\n";
    text += "  installed:  " + places.installed + "\n";
    text += "Used here when none is named: " +
            (choice.directory ? describeGameDirectory(*choice.directory) : std::string("none, as none holds DATA.BIN")) +
            "\n";
    return text;
}

int useGameDirectoryFrom(const Program& program, const CommandLine& line, std::size_t operandIndex)
{
    // Every naming is collected rather than the last one taken with line.value, so --data given
    // twice is refused even when both name the same directory.
    std::vector<std::string> named;
    for (const CommandLine::Given& given : line.options)
        if (given.name == kDataOption)
            named.push_back(given.value);
    if (operandIndex < line.operands.size())
        named.push_back(line.operands[operandIndex]);
    // Options come before the operand here whatever their order on the line, and of three or more
    // names only the first two are shown.
    if (named.size() > 1)
        return usageError(program, "two game directories, '" + named[0] + "' and '" + named[1] + "'");
    const std::optional<std::string> given = named.empty() ? std::nullopt : std::optional(named[0]);
    const GameDirectoryChoice choice = chooseGameDirectory(given, gameDirectoryPlaces());
    if (!choice.directory) {
        // A string_view need not end in a null, so its length goes along with it.
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.name.size()), program.name.data(),
                     choice.problem.c_str());
        return 1;
    }
    useGameDirectory(*choice.directory);
    return 0;
}

}  // namespace cli
