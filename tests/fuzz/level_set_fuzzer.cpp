// Arbitrary bytes as DATA.BIN: read as a level set, and when it is accepted every level built on
// the playfield and cleared brick by brick. No crash, no overrun, no endless loop, and an accepted
// set holds what the game relies on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/game_state.h"
#include "base/globals.h"
#include "fuzz_content.h"
#include "fuzz_directory.h"
#include "gfx/image.h"
#include "levels/level_set.h"
#include "platform/far_heap.h"
#include "platform/headless/headless_machine.h"
#include "world/playfield.h"
#include "world/sprite.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void freeAllMaps()
{
    for (auto& map : levelSet.brickMap) {
        farFree(map);
        map = nullptr;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzDirectory("brickfall-level-set-fuzz");
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "data/LEVEL" + std::to_string(k) + ".PCX";
        writeSolidPcx(name.c_str(), 8 * k, 4, static_cast<std::uint8_t>(100 + k));
    }
    // A status bar of the usual height and bricks of 2 x 1 pixels: the playfield is laid out as
    // ever, while building and clearing 25 levels of 200 bricks draws a few thousand pixels.
    writeSolidPcx("data/STATUS.PCX", 1, 20, 10);
    writeSolidPcx("data/BALLE.PCX", 5, 5, 30);
    writeSolidPcx("data/BARRE.PCX", 38, 6, 20);
    for (int k = 0; k < 3; ++k) {
        const std::string name = "data/BRIQUE" + std::to_string(k) + ".PCX";
        writeSolidPcx(name.c_str(), 2, 1, static_cast<std::uint8_t>(41 + k));
    }
    require(statusImage.loadPcx("data\\STATUS.PCX") && ballImage.loadPcx("data\\BALLE.PCX") &&
            paddleImage.loadPcx("data\\BARRE.PCX") && brickImages[0].loadPcx("data\\BRIQUE0.PCX") &&
            brickImages[1].loadPcx("data\\BRIQUE1.PCX") && brickImages[2].loadPcx("data\\BRIQUE2.PCX"));
    layoutPlayfield();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!staysInside(data, size))
        return -1;
    headless::reset();
    writeFuzzFile("DATA.BIN", data, size);

    if (!loadLevelSet()) {
        freeAllMaps();
        return 0;
    }
    require(levelCount >= 1 && levelCount <= kMaxLevels);
    for (int i = 0; i < kMaxLevels; ++i) {
        const std::uint8_t* map = levelSet.brickMap[static_cast<std::size_t>(i)];
        const char* path = levelSet.backgroundPath[static_cast<std::size_t>(i)].data();
        if (i >= levelCount) {
            require(map == nullptr);
            continue;
        }
        require(map != nullptr && path[0] != '\0' && std::strlen(path) < kPathBufferSize);
        require(std::all_of(map, map + kBrickMapSize, [](std::uint8_t v) { return v <= 9; }));
    }

    // Every level on the playfield, then every brick hit until it is gone.
    for (std::int16_t level = 0; level < levelCount; ++level) {
        gotoLevel(level);
        const std::uint8_t* map = levelSet.brickMap[static_cast<std::size_t>(level)];
        require(bricksLeft == std::count_if(map, map + kBrickMapSize, [](std::uint8_t v) { return v != 0; }));
        for (Sprite& brick : brickSprites)
            for (int hits = 0; brick.active != 0; ++hits) {
                require(hits < 9);
                hitBrick(brick);
            }
        require(bricksLeft == 0);
    }
    backgroundImage.freeImage();
    freeLevelSet();
    return 0;
}
