// brickfall-make-content GAME_DIR [ASSET_DIR]: writes DATA.BIN and data/*.PCX into GAME_DIR, made
// from the readable sources in ASSET_DIR (by default the repository's assets/).
#include <cstdio>
#include <exception>

#include "common/command_line.h"
#include "content/content.h"

// Checks the command line, passes the directories to writeContent and turns the outcome into an
// exit status. That is the parser's own when it says not to run, 1 with the message on stderr when
// a std::exception comes out of the work, and 0 otherwise.
int main(int argc, char** argv)
{
    const cli::Program about{"brickfall-make-content", "GAME_DIR [ASSET_DIR]",
                             "Makes brickfall's default content, DATA.BIN and the pictures of data/, in GAME_DIR\n"
                             "from the readable sources of ASSET_DIR.",
                             {}, 1, 2, "ASSET_DIR is the repository's assets/ unless named."};
    const cli::ParseResult parsed = cli::parseCommandLine(about, argc, argv);
    if (!parsed.run)
        return parsed.exitStatus;
    const auto& operands = parsed.line.operands;
    try {
        // The command line names GAME_DIR first, but writeContent takes the source directory
        // first, so the operands change places here.
        const int levels = writeContent(operands.size() == 2 ? operands[1] : BRICKFALL_ASSET_DIR, operands[0]);
        std::printf("brickfall-make-content: %d levels and their pictures in %s\n", levels, operands[0].c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brickfall-make-content: %s\n", error.what());
        return 1;
    }
    return 0;
}
