// The move that every moving sprite makes: erased from the background, drawn at its new place.
#pragma once

#include <cstdint>

struct Sprite;

// Erases the sprite, moves it to (x, y) and draws it, unless it would touch another sprite there.
void moveIfFree(Sprite& sprite, std::int16_t x, std::int16_t y);

// moveIfFree's move once the place is known to be free: erase, place, draw.
void moveSprite(Sprite& sprite, std::int16_t x, std::int16_t y);
