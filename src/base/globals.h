// The game's global pictures and sprites. Declared here, below the code that reads them, with
// their types only named: a file that uses one includes its type's header (gfx/image.h,
// gfx/palette.h, world/sprite.h). shell/globals.cpp defines them in their construction order.
#pragma once

#include <array>

class Image;
struct Palette;
struct Sprite;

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
