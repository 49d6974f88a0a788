// The game's state and where it starts.
#include "base/game_state.h"

std::int16_t currentLevel = 0;
std::int16_t levelCount = 0;
std::int16_t lives = 0;
std::int16_t bricksLeft = 0;
std::int16_t ballDx = 0;
std::int16_t ballDy = 0;
std::int16_t speedSetting = 3;
std::uint8_t ballLaunched = 0;
std::int16_t practiceStartLevel = 0;
std::uint8_t practiceGame = 0;
