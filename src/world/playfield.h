// The playfield: geometry from the pictures' sizes, and the building of a level on screen.
#pragma once

#include <cstdint>

class Image;
struct Sprite;

inline constexpr std::int16_t kBrickColumns = 20;
inline constexpr std::int16_t kBrickPitchX = 16;
inline constexpr std::int16_t kBrickPitchY = 8;

// The status bar's top row: 199 minus its height, since every blit lands one row lower.
std::int16_t statusTop();

// Gives the 206 sprites their kind, value, place, size and picture. Draws nothing.
void layoutPlayfield();

// Builds level currentLevel on screen: background, status bar and bricks; recounts bricksLeft.
void loadLevel();

// currentLevel := level, then loadLevel.
void gotoLevel(std::int16_t level);

// Takes one hit point from a brick that a collision query reported.
void hitBrick(Sprite& brick);

// The picture of a brick with `hitPoints` left; none past the pictures there are.
const Image* brickImageFor(std::uint8_t hitPoints);
