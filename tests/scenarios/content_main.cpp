// scenario-content SET DIRECTORY: writes a content set of the scenarios into DIRECTORY, to run
// brickfall-run by hand on the same content as a scenario.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: scenario-content SET DIRECTORY\nsets:\n");
        for (const scenario::ContentSet& set : scenario::contentSets())
            std::fprintf(stderr, "  %-10s %s\n", set.name, set.summary);
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[2], error);
    if (!scenario::writeContent(argv[1], argv[2])) {
        std::fprintf(stderr, "scenario-content: cannot write the set '%s' into %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
