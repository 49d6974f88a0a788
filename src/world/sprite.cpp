// The small operations on one sprite: place it, switch it off, draw it, test a point.
#include "world/sprite.h"

#include "gfx/image.h"

void setPosition(Sprite& sprite, std::int16_t x, std::int16_t y)
{
    sprite.x = x;
    sprite.y = y;
}

void deactivate(Sprite& sprite) { sprite.active = 0; }

void drawSprite(const Sprite& sprite)
{
    if (sprite.image != nullptr)
        sprite.image->drawImage(sprite.x, sprite.y);
}

int pointInRect(std::int16_t px, std::int16_t py, const Rect16& rect)
{
    return pointInRect(px, py, rect.x, rect.y, rect.width, rect.height);
}
