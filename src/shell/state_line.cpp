// The game's state as one line of JSON: what scripted runs print and recordings check against.
#include "shell/state_line.h"

#include <algorithm>

#include "base/game_state.h"
#include "base/globals.h"
#include "world/sprite.h"

namespace {

void appendNumber(std::string& text, const char* key, long value)
{
    text += ",\"";
    text += key;
    text += "\":";
    text += std::to_string(value);
}

void appendPoint(std::string& text, const char* key, const Sprite& sprite)
{
    text += ",\"";
    text += key;
    text += "\":[" + std::to_string(sprite.x) + "," + std::to_string(sprite.y) + "]";
}

}  // namespace

std::string stateLine(std::uint64_t tick)
{
    std::string text = "{\"tick\":" + std::to_string(tick);
    appendNumber(text, "level", currentLevel);
    appendNumber(text, "lives", lives);
    appendNumber(text, "bricksLeft", bricksLeft);
    appendNumber(text, "launched", ballLaunched);
    appendNumber(text, "speed", speedSetting);
    appendPoint(text, "ball", ballSprite);
    appendNumber(text, "ballDx", ballDx);
    appendNumber(text, "ballDy", ballDy);
    appendPoint(text, "paddle", paddleSprite);
    text += ",\"bricks\":\"";
    // DATA.BIN gives each cell one digit, so a cell's hit points never pass 9.
    for (const Sprite& brick : brickSprites)
        text += static_cast<char>('0' + (brick.active != 0 ? std::min<int>(brick.value, 9) : 0));
    text += "\"}";
    return text;
}
