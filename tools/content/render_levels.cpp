// brickfall-render-levels OUTDIR: run in a game directory, draws each level's opening screen the
// way the game does (background, status bar, bricks, the served ball on the paddle) and writes
// OUTDIR/level01.png, ...; then each dialog as it stands over the first level, and the status bar
// with every indicator slot filled. Prints how far each level's bricks stand out from it.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "levels/level_set.h"
#include "platform/headless/headless_machine.h"
#include "platform/png_file.h"
#include "rules/serve.h"
#include "shell/game_state.h"
#include "shell/globals.h"
#include "shell/load_failure.h"
#include "shell/startup.h"
#include "world/playfield.h"

namespace fs = std::filesystem;

namespace {

// Start-up as the game runs it, up to the level set.
bool startUp()
{
    headless::reset();
    if (!loadFixedPictures())
        return false;
    palette.setDacPalette();
    layoutPlayfield();
    return loadLevelSet();
}

bool shoot(const fs::path& file)
{
    if (writePngRgb(file.string(), 320, 200, headless::screenRgb()))
        return true;
    std::fprintf(stderr, "brickfall-render-levels: %s: cannot write\n", file.string().c_str());
    return false;
}

std::string numbered(const char* stem, int n)
{
    char name[40];
    std::snprintf(name, sizeof name, "%s%02d.png", stem, n);
    return name;
}

double luma(std::uint8_t index)
{
    const auto& dac = headless::colourRegisters();
    return 0.299 * dac[index * 3u] + 0.587 * dac[index * 3u + 1] + 0.114 * dac[index * 3u + 2];
}

// The weakest brick of the level: the mean brightness difference, pixel by pixel, between a
// visible brick and the background under it, lowest over the level's bricks (6-bit units).
double weakestBrickContrast()
{
    double weakest = 1e9;
    for (const Sprite& brick : brickSprites) {
        if (!brick.active || brick.value < 1 || brick.value > 3)
            continue;
        const Image& picture = brickImages[static_cast<std::size_t>(brick.value - 1)];
        double sum = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                sum += std::abs(luma(picture.pixels[y * picture.width + x]) -
                                luma(backgroundImage.pixels[(brick.y + y) * backgroundImage.width + brick.x + x]));
        weakest = std::min(weakest, sum / (picture.width * picture.height));
    }
    return weakest;
}

// The opening screen of a level: lives as at the start of a game (the serve takes one of 7).
void openLevel(int level)
{
    speedSetting = 3;
    lives = 7;
    gotoLevel(static_cast<std::int16_t>(level));
    serveBall();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: brickfall-render-levels OUTDIR   (run in a game directory)\n");
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code error;
    fs::create_directories(out, error);
    if (!startUp()) {
        std::fprintf(stderr, "brickfall-render-levels: %s\n", lastLoadFailure().c_str());
        return 1;
    }

    bool written = true;
    for (int level = 0; level < levelCount; ++level) {
        openLevel(level);
        written &= shoot(out / numbered("level", level + 1));
        std::printf("level %2d  %-18s  weakest brick contrast %5.1f\n", level + 1,
                    levelSet.backgroundPath[static_cast<std::size_t>(level)].data(), weakestBrickContrast());
    }

    for (int n = 0; n < kDialogCount; ++n) {
        openLevel(0);
        const auto before = headless::screen();
        const Image& dialog = dialogImages[static_cast<std::size_t>(n)];
        const auto x = static_cast<std::int16_t>((320 - dialog.width) / 2);
        const auto y = static_cast<std::int16_t>(((200 - dialog.height) * 5) / 8);
        dialog.drawImage(x, y);
        written &= shoot(out / numbered("dialog", n));
        // The game takes a dialog away by copying the background alone: whatever else lay under it
        // is lost.
        backgroundImage.blit(x, y, x, y, dialog.width, dialog.height);
        if (headless::screen() != before)
            std::printf("dialog %d: taking it away wipes more than the background\n", n);
    }

    openLevel(0);
    lives = 6;
    speedSetting = 0;
    drawLives();
    drawSpeedGauge();
    written &= shoot(out / "indicators-full.png");

    freeLevelSet();
    return written ? 0 : 1;
}
