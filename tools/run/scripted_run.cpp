// The scripted run. Time passes only while the game waits: each idle after the first delivers one
// tick, then applies every line that is due, so the pass that begins at tick T reads input of T.
#include "scripted_run.h"

#include <algorithm>
#include <limits>

#include "platform/dos_file.h"
#include "platform/headless/headless_machine.h"
#include "platform/png_file.h"
#include "shell/main_loop.h"
#include "shell/state_line.h"
#include "state_check.h"

namespace {

class Feeder {
public:
    Feeder(const Script& script, std::FILE* out, ScriptCheck* check) : script_(script), out_(out), check_(check) {}

    // The machine's idle while the game runs.
    void idle()
    {
        headless::defaultIdle();
        // Nothing is due before the game's timer is installed: T counts its ticks.
        if (!headless::userTimerHooked() || (quitApplied_ && next_ == script_.lines.size()))
            return;
        if (!contentChecked_) {
            contentChecked_ = true;
            if (check_ != nullptr && script_.hasContentHash && script_.contentHash != dosFileBytesReadHash())
                return differs(1, "recording made on other content");
        }
        const std::uint64_t now = headless::ticksSinceHooked();
        while (next_ < script_.lines.size() && script_.lines[next_].tick <= now)
            apply(script_.lines[next_++], now);
        // After the last line the player closes the window, in the same idle.
        if (next_ == script_.lines.size())
            quit();
    }

    bool shotFailed() const { return shotFailed_; }

private:
    // The check found a difference: it is named and nothing more of the script is applied.
    void differs(std::int64_t lineNumber, const std::string& what)
    {
        std::fprintf(stderr, "brickfall-run: %s line %lld: %s\n", check_->name.c_str(),
                     static_cast<long long>(lineNumber), what.c_str());
        check_->failed = true;
        next_ = script_.lines.size();
        quit();
    }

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
            const std::string state = stateLine(now);
            const std::string text = state + "\n";
            std::fwrite(text.data(), 1, text.size(), out_);
            if (check_ != nullptr && line.a > 0) {
                const ScriptState& recorded = script_.expectedStates[static_cast<std::size_t>(line.a - 1)];
                if (const std::string what = stateDifference(recorded.text, state); !what.empty())
                    differs(recorded.lineNumber, "tick " + std::to_string(now) + ": " + what);
            }
            break;
        }
        case ScriptCommand::Clock:
            headless::setClockNow(script_.clocks[static_cast<std::size_t>(line.a)]);
            break;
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
    ScriptCheck* check_;
    std::size_t next_ = 0;
    bool contentChecked_ = false;
    bool quitApplied_ = false;
    bool shotFailed_ = false;
};

}  // namespace

int runScript(const Script& script, std::FILE* out, bool& shotFailed) { return runScript(script, out, shotFailed, nullptr); }

int runScript(const Script& script, std::FILE* out, bool& shotFailed, ScriptCheck* check)
{
    headless::reset();
    headless::setEchoErrorLines(true);
    headless::setProgramName("brickfall-run");
    headless::setKeepPortWrites(false);
    headless::setKeepEvents(false);
    headless::setClock(script.clock);
    headless::queueRandomValues(script.random);
    headless::setMousePresent(!script.noMouse);

    Feeder feeder(script, out, check);
    headless::setIdleHook([&feeder] { feeder.idle(); });
    const int status = brickfallMain();
    headless::setIdleHook({});
    shotFailed = feeder.shotFailed();
    return status;
}
