// Building a level on screen, and bricks losing their hit points.
#include "base/game_state.h"
#include "base/globals.h"
#include "gfx/image.h"
#include "levels/level_set.h"
#include "world/playfield.h"
#include "world/sprite.h"

const Image* brickImageFor(std::uint8_t hitPoints)
{
    // DATA.BIN allows 9 hit points but there are five picture entries, the last two empty:
    // a brick above 3 is solid and invisible until it is down to 3.
    if (hitPoints == 0 || hitPoints > kBrickImageCount)
        return nullptr;
    return &brickImages[hitPoints - 1u];
}

void loadLevel()
{
    const auto level = static_cast<std::size_t>(currentLevel);
    // A background that fails to open leaves the previous one; DATA.BIN's reader has already
    // opened every background once and checked its header.
    backgroundImage.loadPcx(levelSet.backgroundPath[level].data());
    backgroundImage.drawImagePart(0, 0, 320, statusTop());
    statusImage.drawImage(0, statusTop());

    bricksLeft = 0;
    const std::uint8_t* map = levelSet.brickMap[level];
    for (std::size_t i = 0; i < kBrickCount; ++i) {
        Sprite& brick = brickSprites[i];
        const std::uint8_t v = map[i];
        brick.value = v;
        if (v != 0) {
            brick.active = 1;
            brick.image = brickImageFor(v);
            ++bricksLeft;
            drawSprite(brick);
        } else {
            deactivate(brick);
        }
    }
}

void gotoLevel(std::int16_t level)
{
    currentLevel = level;
    loadLevel();
}

void hitBrick(Sprite& brick)
{
    if (brick.value == 1) {
        deactivate(brick);
        backgroundImage.blit(brick.x, brick.y, brick.x, brick.y, brick.width, brick.height);
        --bricksLeft;
    } else {
        --brick.value;
        // Drawn over the old picture without erasing it: where the new one is transparent the
        // old one still shows, as it did on the original.
        brick.image = brickImageFor(brick.value);
        drawSprite(brick);
    }
}
