// scenario-content SET DIRECTORY: writes a content set of the scenarios into DIRECTORY, to run
// brickfall-run by hand on the same content as a scenario.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/command_line.h"
#include "content.h"

// Writes one named content set into a directory given on the command line. The help text is built
// first, because the parser needs the list of sets before it sees the arguments. When the parser
// says not to run, its exit status is returned and nothing is written.
int main(int argc, char** argv)
{
    std::string sets = "Sets:\n";
    for (const scenario::ContentSet& set : scenario::contentSets()) {
        const std::string name = set.name;
        // Pads names to 15 columns so the summaries line up: a 9-character name gets 6 spaces, one
        // of 15 or more still gets 1.
        sets += "  " + name + std::string(name.size() < 15 ? 15 - name.size() : 1, ' ') + set.summary + "\n";
    }
    const cli::Program about{"scenario-content", "SET DIRECTORY",
                             "Writes a content set of the regression scenarios into DIRECTORY, to run\n"
                             "brickfall-run by hand on the content of a scenario.",
                             {}, 2, 2, sets};
    const cli::ParseResult parsed = cli::parseCommandLine(about, argc, argv);
    if (!parsed.run)
        return parsed.exitStatus;
    const std::string& set = parsed.line.operands[0];
    const std::string& directory = parsed.line.operands[1];
    std::error_code error;
    // Taking the error code keeps this from throwing; writeContent needs the directory to exist.
    std::filesystem::create_directories(directory, error);
    if (!scenario::writeContent(set, directory)) {
        std::fprintf(stderr, "scenario-content: cannot write the set '%s' into %s (see --help for the sets)\n",
                     set.c_str(), directory.c_str());
        return 1;
    }
    return 0;
}
