// The scripted run. Time passes only while the game waits: each idle after the first delivers one
// tick, then applies every line that is due, so the pass that begins at tick T reads input of T.
#include "scripted_run.h"

#include <algorithm>
#include <limits>

#include "base/game_state.h"
#include "base/globals.h"
#include "platform/headless/headless_machine.h"
#include "platform/png_file.h"
#include "shell/main_loop.h"
#include "world/sprite.h"

namespace {

class Feeder {
public:
    Feeder(const Script& script, std::FILE* out) : script_(script), out_(out) {}

    // The machine's idle while the game runs.
    void idle()
    {
        headless::defaultIdle();
        // Nothing is due before the game's timer is installed: T counts its ticks.
        if (!headless::userTimerHooked() || (quitApplied_ && next_ == script_.lines.size()))
            return;
        const std::uint64_t now = headless::ticksSinceHooked();
        while (next_ < script_.lines.size() && script_.lines[next_].tick <= now)
            apply(script_.lines[next_++], now);
        // After the last line the player closes the window, in the same idle.
        if (next_ == script_.lines.size())
            quit();
    }

    bool shotFailed() const { return shotFailed_; }

private:
    void quit()
    {
        if (!quitApplied_)
            headless::requestQuit();
        quitApplied_ = true;
    }

    void apply(const TimedLine& line, std::uint64_t now)
    {
        switch (line.command) {
        case ScriptCommand::Mouse: {
            if (script_.noMouse)
                break;
            // Far beyond the driver's range is clamped like just beyond it.
            constexpr std::int64_t kFar = std::numeric_limits<int>::max() / 2;
            headless::setMouseDriverPosition(static_cast<int>(std::clamp<std::int64_t>(2 * line.a, -kFar, kFar)),
                                             static_cast<int>(std::clamp<std::int64_t>(line.b, -kFar, kFar)));
            break;
        }
        case ScriptCommand::Buttons:
            if (!script_.noMouse)
                headless::setMouseButtons(static_cast<std::uint16_t>(line.a));
            break;
        case ScriptCommand::Key:
            headless::pushKey(static_cast<std::uint8_t>(line.a));
            break;
        case ScriptCommand::Ext:
            headless::pushExtendedKey(static_cast<std::uint8_t>(line.a));
            break;
        case ScriptCommand::State: {
            const std::string text = stateLine(now) + "\n";
            std::fwrite(text.data(), 1, text.size(), out_);
            break;
        }
        case ScriptCommand::Shot: {
            const ScriptShot& shot = script_.shots[static_cast<std::size_t>(line.a)];
            if (!writePngRgb(shot.file, kScreenWidth, kScreenHeight, headless::screenRgb())) {
                std::fprintf(stderr, "brickfall-run: line %lld: cannot write the shot %s\n",
                             static_cast<long long>(shot.lineNumber), shot.file.c_str());
                shotFailed_ = true;
            }
            break;
        }
        case ScriptCommand::Quit:
            quit();
            break;
        }
    }

    const Script& script_;
    std::FILE* out_;
    std::size_t next_ = 0;
    bool quitApplied_ = false;
    bool shotFailed_ = false;
};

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

int runScript(const Script& script, std::FILE* out, bool& shotFailed)
{
    headless::reset();
    headless::setEchoErrorLines(true);
    headless::setProgramName("brickfall-run");
    headless::setKeepPortWrites(false);
    headless::setKeepEvents(false);
    headless::setClock(script.clock);
    headless::queueRandomValues(script.random);
    headless::setMousePresent(!script.noMouse);
    practiceStartLevel = static_cast<std::int16_t>(script.level - 1);

    Feeder feeder(script, out);
    headless::setIdleHook([&feeder] { feeder.idle(); });
    const int status = brickfallMain();
    headless::setIdleHook({});
    shotFailed = feeder.shotFailed();
    return status;
}
