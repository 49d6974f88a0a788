// Drawing the game's screens with the game's own start-up, level set-up, serve and dialogs.
#include "preview/game_screens.h"

#include <algorithm>
#include <cmath>

#include "base/game_state.h"
#include "base/globals.h"
#include "gfx/image.h"
#include "gfx/palette.h"
#include "levels/level_set.h"
#include "platform/headless/headless_machine.h"
#include "rules/serve.h"
#include "rules/status_bar.h"
#include "shell/startup.h"
#include "world/playfield.h"
#include "world/sprite.h"

namespace {

// Reads the colour registers as they stand, so it holds for the palette last set on the machine.
// The weights add up to 1: registers of 63, 63, 63 give 63.
double luma(std::uint8_t index)
{
    const auto& dac = headless::colourRegisters();
    return 0.299 * dac[index * 3u] + 0.587 * dac[index * 3u + 1] + 0.114 * dac[index * 3u + 2];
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

// Stops at the first step that fails, leaving the later ones undone.
bool startGameUpToTheLevels()
{
    headless::reset();
    if (!loadFixedPictures())
        return false;
    palette.setDacPalette();
    layoutPlayfield();
    return loadLevelSet();
}

void stopGame()
{
    freeLevelSet();
    releasePictures();
}

int levelsToShow() { return levelCount; }

// The index is not checked: it must be from 0 to levelsToShow() - 1.
std::string backgroundPathOf(int level) { return levelSet.backgroundPath[static_cast<std::size_t>(level)].data(); }

Screen openingScreen(int level)
{
    openLevel(level);
    return headless::screenRgb();
}

Screen dialogScreen(int n, bool& wipesMore)
{
    openLevel(0);
    // Kept to compare with the screen once the dialog has been taken away.
    const auto before = headless::screen();
    const Image& dialog = dialogImages[static_cast<std::size_t>(n)];
    const auto x = static_cast<std::int16_t>((320 - dialog.width) / 2);
    // Five eighths of the spare height go above the dialog: one 120 high leaves 80, so it starts
    // at 50 with 30 below.
    const auto y = static_cast<std::int16_t>(((200 - dialog.height) * 5) / 8);
    dialog.drawImage(x, y);
    // Taken before the blit below, which removes the dialog again.
    Screen shown = headless::screenRgb();
    // The game takes a dialog away by copying the background alone: whatever else lay under it
    // is lost.
    backgroundImage.blit(x, y, x, y, dialog.width, dialog.height);
    // A difference means that something besides the background, a brick for instance, lay under
    // the dialog.
    wipesMore = headless::screen() != before;
    return shown;
}

Screen fullIndicatorsScreen()
{
    openLevel(0);
    // Set after openLevel, which gives both globals values of its own; only the two indicators are
    // then drawn anew.
    lives = 6;
    speedSetting = 0;
    drawLives();
    drawSpeedGauge();
    return headless::screenRgb();
}

double weakestBrickContrast()
{
    // A mean of absolute differences is never negative, so -1 can stand for "no brick yet".
    double weakest = -1;
    for (const Sprite& brick : brickSprites) {
        // Values 1 to 3 choose the picture at value - 1; bricks of other values are not measured.
        if (!brick.active || brick.value < 1 || brick.value > 3)
            continue;
        const Image& picture = brickImages[static_cast<std::size_t>(brick.value - 1)];
        // Keeps the reads below from running past the right or bottom edge of the background. With
        // no background loaded each brick is skipped and the result is -1.
        if (backgroundImage.loaded == 0 || brick.x + picture.width > backgroundImage.width ||
            brick.y + picture.height > backgroundImage.height)
            continue;
        // Differences are made absolute before they are added, so lighter and darker pixels do not
        // cancel out: +10 and -10 average 10, not 0.
        double sum = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                sum += std::abs(luma(picture.pixels[y * picture.width + x]) -
                                luma(backgroundImage.pixels[(brick.y + y) * backgroundImage.width + brick.x + x]));
        const double contrast = sum / (picture.width * picture.height);
        weakest = weakest < 0 ? contrast : std::min(weakest, contrast);
    }
    return weakest;
}
