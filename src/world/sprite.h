// Sprite: a rectangle that takes part in collisions; every Sprite links itself into the SpriteList.
#pragma once

#include <cstdint>
#include <span>

class Image;

enum class SpriteKind : std::uint8_t { Ball = 0, Paddle = 1, Wall = 3, Brick = 4 };

enum class WallSide : std::uint8_t { Top = 0, Right = 1, Bottom = 2, Left = 3 };

struct Sprite {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteKind kind = SpriteKind::Ball;
    std::uint8_t value = 0;   // a brick's hit points, a wall's WallSide
    std::uint8_t active = 0;  // seen by collision queries while non-zero
    const Image* image = nullptr;
    Sprite* prev = nullptr;
    Sprite* next = nullptr;

    Sprite();   // appends itself to the SpriteList, active
    ~Sprite();  // unlinks itself
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
};

// Every Sprite that exists, in construction order: the priority order of collision queries.
struct SpriteList {
    Sprite* head;
    Sprite* tail;
};

extern constinit SpriteList spriteList;

// The same sprites as the list's links, in the same order, held in one array beside them, so that
// a walk never waits on a link to find the next sprite.
std::span<Sprite* const> spritesInListOrder();

void setPosition(Sprite& sprite, std::int16_t x, std::int16_t y);
void deactivate(Sprite& sprite);

// Draws the sprite's whole picture at its place; a sprite without a picture draws nothing.
void drawSprite(const Sprite& sprite);

// x <= px <= x + width - 1 and y <= py <= y + height - 1; `active` is not looked at.
bool containsPoint(const Sprite& sprite, std::int16_t px, std::int16_t py);

struct Rect16 {
    std::int16_t x;
    std::int16_t y;
    std::int16_t width;
    std::int16_t height;
};

// The test of containsPoint for a rectangle given by its corner and size: 1 inside, else 0.
int pointInRect(std::int16_t px, std::int16_t py, std::int16_t rx, std::int16_t ry, std::int16_t rw, std::int16_t rh);
int pointInRect(std::int16_t px, std::int16_t py, const Rect16& rect);

// The first active sprite in list order that holds a corner of `mover`'s rectangle placed at
// (x, y), or nullptr. The mover never finds itself.
Sprite* findCollision(Sprite& mover, std::int16_t x, std::int16_t y);

// Tells findCollision that `cells`, one after another in list order, lie on a regular grid of
// `columns` to a row, all of one size, so that it looks only at the cells under the mover's
// corners: the same answer as the walk for less. Nothing is indexed unless the cells are laid
// out so. Until the next call a cell moves only through setPosition, which ends the grid, as
// does a sprite made or destroyed.
void indexCellGrid(std::span<Sprite> cells, std::int16_t columns);
void forgetCellGrid();
void forgetCellGridIfItHolds(const Sprite& sprite);
