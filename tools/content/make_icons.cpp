// brickfall-make-icons ICON_DIR [ASSET_DIR]: draws the application icon from the default content's
// sources, at every size of the hicolor theme, into ICON_DIR/hicolor/NxN/apps/brickfall.png.
#include <cstdio>
#include <exception>

#include "common/command_line.h"
#include "content/icon.h"

int main(int argc, char** argv)
{
    const cli::Program about{"brickfall-make-icons", "ICON_DIR [ASSET_DIR]",
                             "Draws brickfall's icon from the default content's sources at every size of the\n"
                             "hicolor theme, as ICON_DIR/hicolor/NxN/apps/brickfall.png.",
                             {}, 1, 2, "ASSET_DIR is the repository's assets/ unless named."};
    const cli::ParseResult parsed = cli::parseCommandLine(about, argc, argv);
    if (!parsed.run)
        return parsed.exitStatus;
    const auto& operands = parsed.line.operands;
    try {
        writeIcons(operands.size() == 2 ? operands[1] : BRICKFALL_ASSET_DIR, operands[0]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brickfall-make-icons: %s\n", error.what());
        return 1;
    }
    return 0;
}
