// layoutPlayfield: ball and paddle from the pictures' sizes, walls outside the play area, and the
// brick grid at a fixed 16 x 8 pitch.
#include "base/globals.h"
#include "gfx/image.h"
#include "world/playfield.h"
#include "world/sprite.h"

std::int16_t statusTop() { return static_cast<std::int16_t>(199 - statusImage.height); }

namespace {

void place(Sprite& sprite, SpriteKind kind, std::uint8_t value, int x, int y, int width, int height,
           const Image* image)
{
    sprite.kind = kind;
    sprite.value = value;
    sprite.x = static_cast<std::int16_t>(x);
    sprite.y = static_cast<std::int16_t>(y);
    sprite.width = static_cast<std::int16_t>(width);
    sprite.height = static_cast<std::int16_t>(height);
    sprite.image = image;
}

}  // namespace

void layoutPlayfield()
{
    const std::int16_t top = statusTop();
    const std::int16_t ballW = ballImage.width;
    const std::int16_t ballH = ballImage.height;
    const std::int16_t paddleW = paddleImage.width;
    const std::int16_t paddleH = paddleImage.height;

    place(ballSprite, SpriteKind::Ball, 0, (320 - ballW) / 2, top - paddleH - ballH, ballW, ballH, &ballImage);
    place(paddleSprite, SpriteKind::Paddle, 0, (320 - paddleW) / 2, top - paddleH, paddleW, paddleH, &paddleImage);

    // The walls lie just outside the play area; the side walls stop at row 198 whatever the
    // status bar's height, and the bottom one starts on the status bar's top row.
    place(wallSprites[0], SpriteKind::Wall, static_cast<std::uint8_t>(WallSide::Top), -1, -1, 322, 1, nullptr);
    place(wallSprites[1], SpriteKind::Wall, static_cast<std::uint8_t>(WallSide::Right), 320, 0, 1, 199, nullptr);
    place(wallSprites[2], SpriteKind::Wall, static_cast<std::uint8_t>(WallSide::Bottom), -1, top, 322, 14, nullptr);
    place(wallSprites[3], SpriteKind::Wall, static_cast<std::uint8_t>(WallSide::Left), -1, 0, 1, 199, nullptr);

    for (int i = 0; i < kBrickCount; ++i)
        place(brickSprites[static_cast<std::size_t>(i)], SpriteKind::Brick, 0, (i % kBrickColumns) * kBrickPitchX,
              (i / kBrickColumns) * kBrickPitchY, brickImages[0].width, brickImages[0].height, &brickImages[0]);
    indexCellGrid(brickSprites, kBrickColumns);
}
