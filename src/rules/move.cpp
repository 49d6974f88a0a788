// moveIfFree: the one way a sprite moves, erased from the background and drawn again.
#include "rules/move.h"

#include "base/globals.h"
#include "gfx/image.h"
#include "world/sprite.h"

void moveIfFree(Sprite& sprite, std::int16_t x, std::int16_t y)
{
    if (findCollision(sprite, x, y) != nullptr)
        return;
    moveSprite(sprite, x, y);
}

void moveSprite(Sprite& sprite, std::int16_t x, std::int16_t y)
{
    backgroundImage.blit(sprite.x, sprite.y, sprite.x, sprite.y, sprite.width, sprite.height);
    setPosition(sprite, x, y);
    drawSprite(sprite);
}
