// brickfall-make-content GAMEDIR [ASSETDIR]: writes DATA.BIN and data/*.PCX into GAMEDIR, made
// from the readable sources in ASSETDIR (by default the repository's assets/).
#include <cstdio>
#include <exception>

#include "content/content.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: brickfall-make-content GAMEDIR [ASSETDIR]\n");
        return 2;
    }
    const char* assetDir = argc == 3 ? argv[2] : BRICKFALL_ASSET_DIR;
    try {
        const int levels = writeContent(assetDir, argv[1]);
        std::printf("brickfall-make-content: %d levels and their pictures in %s\n", levels, argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brickfall-make-content: %s\n", error.what());
        return 1;
    }
    return 0;
}
