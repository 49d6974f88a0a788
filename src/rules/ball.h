// Ball flight: one step of the ball, and the move that every moving sprite makes.
#pragma once

#include <cstdint>

struct Sprite;

// Erases the sprite, moves it to (x, y) and draws it, unless it would touch another sprite there.
void moveIfFree(Sprite& sprite, std::int16_t x, std::int16_t y);

// moveIfFree's move once the place is known to be free: erase, place, draw.
void moveSprite(Sprite& sprite, std::int16_t x, std::int16_t y);

// One step of the launched ball, with all that a hit brings about.
void stepBall();
