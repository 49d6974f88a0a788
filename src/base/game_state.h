// The game's state: signed 16-bit counters and one flag, shared by the game's steps.
#pragma once

#include <cstdint>

extern std::int16_t currentLevel;  // the level being played, from 0
extern std::int16_t levelCount;    // levels in DATA.BIN
extern std::int16_t lives;         // spare balls
extern std::int16_t bricksLeft;    // bricks of the current level with hit points left
extern std::int16_t ballDx;        // -2, -1, 1 or 2 while the ball flies
extern std::int16_t ballDy;        // -1 (up) or 1
extern std::int16_t speedSetting;  // 0 (fastest) to 5 (slowest)
extern std::uint8_t ballLaunched;  // 0 while the ball rests on the paddle

// Practice, which the DOS game did not have: a run may start its first game at a later level
// (brickfall --level, brickfall-run's "level"). Such a game records no victory; every game after
// it starts at the first level, as every game always did.
extern std::int16_t practiceStartLevel;  // the level, from 0, that the run's first game starts at
extern std::uint8_t practiceGame;        // non-zero while the game being played is such a game
