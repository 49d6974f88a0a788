// The game's state as one line of JSON: what scripted runs print and recordings check against.
#include "shell/state_line.h"

#include <algorithm>
#include <array>

#include "base/game_state.h"
#include "base/globals.h"
#include "world/sprite.h"

namespace {

// What a state line shows, as it was at one moment.
struct StateValues {
    long level, lives, bricksLeft, launched, speed;
    std::int16_t ballX, ballY, paddleX, paddleY;
    long ballDx, ballDy;
    std::array<char, kBrickCount> bricks;
};

void take(StateValues& values)
{
    values.level = currentLevel;
    values.lives = lives;
    values.bricksLeft = bricksLeft;
    values.launched = ballLaunched;
    values.speed = speedSetting;
    values.ballX = ballSprite.x;
    values.ballY = ballSprite.y;
    values.paddleX = paddleSprite.x;
    values.paddleY = paddleSprite.y;
    values.ballDx = ballDx;
    values.ballDy = ballDy;
    // DATA.BIN gives each cell one digit, so a cell's hit points never pass 9.
    std::transform(brickSprites.begin(), brickSprites.end(), values.bricks.begin(), [](const Sprite& brick) {
        return static_cast<char>('0' + (brick.active != 0 ? std::min<int>(brick.value, 9) : 0));
    });
}

// A recording's last state is the one at its last tick, which the game may have left since.
StateValues kept{};

void appendNumber(std::string& text, const char* key, long value)
{
    text += ",\"";
    text += key;
    text += "\":";
    text += std::to_string(value);
}

void appendPoint(std::string& text, const char* key, std::int16_t x, std::int16_t y)
{
    text += ",\"";
    text += key;
    text += "\":[" + std::to_string(x) + "," + std::to_string(y) + "]";
}

std::string lineOf(std::uint64_t tick, const StateValues& values)
{
    std::string text = "{\"tick\":" + std::to_string(tick);
    appendNumber(text, "level", values.level);
    appendNumber(text, "lives", values.lives);
    appendNumber(text, "bricksLeft", values.bricksLeft);
    appendNumber(text, "launched", values.launched);
    appendNumber(text, "speed", values.speed);
    appendPoint(text, "ball", values.ballX, values.ballY);
    appendNumber(text, "ballDx", values.ballDx);
    appendNumber(text, "ballDy", values.ballDy);
    appendPoint(text, "paddle", values.paddleX, values.paddleY);
    text += ",\"bricks\":\"";
    text.append(values.bricks.data(), values.bricks.size());
    text += "\"}";
    return text;
}

}  // namespace

std::string stateLine(std::uint64_t tick)
{
    StateValues values;
    take(values);
    return lineOf(tick, values);
}

void keepStateLine() { take(kept); }

std::string keptStateLine(std::uint64_t tick) { return lineOf(tick, kept); }
