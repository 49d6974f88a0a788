// The game's global pictures and sprites.
#pragma once

#include <array>

#include "gfx/image.h"
#include "gfx/palette.h"
#include "world/sprite.h"

inline constexpr int kBrickCount = 200;
inline constexpr int kBrickImageCount = 5;
inline constexpr int kDialogCount = 3;
inline constexpr int kWallCount = 4;

extern Palette palette;
extern Image backgroundImage;
extern Image statusImage;
extern Image ballImage;
extern Image paddleImage;
extern std::array<Image, kBrickImageCount> brickImages;  // 1, 2 and 3 hit points; 3 and 4 stay empty
extern std::array<Image, kDialogCount> dialogImages;     // level cleared, ball lost, game won
extern Image speedBoxImage;
extern Sprite ballSprite;
extern Sprite paddleSprite;
extern std::array<Sprite, kBrickCount> brickSprites;
extern std::array<Sprite, kWallCount> wallSprites;  // Top, Right, Bottom, Left
