// The collision query: one walk of the SpriteList, corners of the mover against each sprite.
#include "world/sprite.h"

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
        if (sprite->active == 0)
            continue;
        if (containsPoint(*sprite, left, top) || containsPoint(*sprite, left, bottom) ||
            containsPoint(*sprite, right, top) || containsPoint(*sprite, right, bottom)) {
            struck = sprite;
            break;
        }
    }
    mover.active = moverActive;
    return struck;
}
