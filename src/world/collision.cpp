// The collision query: one walk of the SpriteList, corners of the mover against each sprite.
#include "world/sprite.h"

namespace {

// Whether containsPoint would find one of the corners of left..right, top..bottom in the sprite:
// one of its two rows within the sprite's rows, and one of its two columns within its columns.
// The rows first, as nearly every sprite of a query lies above or below the mover.
bool holdsACorner(const Sprite& sprite, std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom)
{
    const auto lastRow = static_cast<std::int16_t>(sprite.y + sprite.height - 1);
    if (!((sprite.y <= top && top <= lastRow) || (sprite.y <= bottom && bottom <= lastRow)))
        return false;
    const auto lastColumn = static_cast<std::int16_t>(sprite.x + sprite.width - 1);
    return (sprite.x <= left && left <= lastColumn) || (sprite.x <= right && right <= lastColumn);
}

}  // namespace

Sprite* findCollision(Sprite& mover, std::int16_t x, std::int16_t y)
{
    const std::int16_t left = x;
    const auto right = static_cast<std::int16_t>(x + mover.width - 1);
    const std::int16_t top = y;
    const auto bottom = static_cast<std::int16_t>(y + mover.height - 1);

    const std::uint8_t moverActive = mover.active;
    mover.active = 0;
    Sprite* struck = nullptr;
    for (Sprite* const sprite : spritesInListOrder()) {
        if (sprite->active != 0 && holdsACorner(*sprite, left, top, right, bottom)) {
            struck = sprite;
            break;
        }
    }
    mover.active = moverActive;
    return struck;
}
