// The global pictures and sprites, defined here alone and in this order: C++ constructs them top
// to bottom and destroys them bottom to top, so the sprites join the SpriteList ball first,
// walls last, which is the priority order of every collision query.
#include "base/globals.h"

#include "gfx/image.h"
#include "gfx/palette.h"
#include "world/sprite.h"

Palette palette;
Image backgroundImage;
Image statusImage;
Image ballImage;
Image paddleImage;
std::array<Image, kBrickImageCount> brickImages;
std::array<Image, kDialogCount> dialogImages;
Image speedBoxImage;
Sprite ballSprite;
Sprite paddleSprite;
std::array<Sprite, kBrickCount> brickSprites;
std::array<Sprite, kWallCount> wallSprites;
