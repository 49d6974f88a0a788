// The small operations on one sprite: place it, switch it off, draw it, test a point.
#include "world/sprite.h"

#include "gfx/image.h"

// Changes and draws single sprites in place, and answers whether a point lies in a rectangle.
// Every point test ends in the pointInRect that takes six numbers. A move goes through
// setPosition, which drops a cell grid holding the sprite before its place changes.
void setPosition(Sprite& sprite, std::int16_t x, std::int16_t y)
{
    forgetCellGridIfItHolds(sprite);
    sprite.x = x;
    sprite.y = y;
}

void deactivate(Sprite& sprite) { sprite.active = 0; }

void drawSprite(const Sprite& sprite)
{
    if (sprite.image != nullptr)
        sprite.image->drawImage(sprite.x, sprite.y);
}

int pointInRect(std::int16_t px, std::int16_t py, std::int16_t rx, std::int16_t ry, std::int16_t rw, std::int16_t rh)
{
    // The last column inside: x 16 and width 16 give 31. A width of 0 gives rx - 1, so no point
    // matches.
    const auto right = static_cast<std::int16_t>(rx + rw - 1);
    const auto bottom = static_cast<std::int16_t>(ry + rh - 1);
    return (rx <= px && px <= right && ry <= py && py <= bottom) ? 1 : 0;
}

int pointInRect(std::int16_t px, std::int16_t py, const Rect16& rect)
{
    return pointInRect(px, py, rect.x, rect.y, rect.width, rect.height);
}

bool containsPoint(const Sprite& sprite, std::int16_t px, std::int16_t py)
{
    return pointInRect(px, py, sprite.x, sprite.y, sprite.width, sprite.height) == 1;
}
