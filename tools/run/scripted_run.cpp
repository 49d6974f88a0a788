// The scripted run. Time passes only while the game waits: each idle after the first delivers one
// tick, then applies every line that is due, so the pass that begins at tick T reads input of T.
#include "scripted_run.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>

#include "base/game_state.h"
#include "platform/dos_file.h"
#include "platform/headless/headless_machine.h"
#include "platform/message_text.h"
#include "platform/png_file.h"
#include "shell/main_loop.h"
#include "shell/state_line.h"
#include "shot_paths.h"
#include "state_check.h"

namespace {

class Feeder {
public:
    Feeder(const Script& script, const std::string& shots, std::FILE* out, bool showProgress, ScriptCheck* check)
        : script_(script), shots_(shots), out_(out), check_(check), showProgress_(showProgress)
    {
    }

    ~Feeder()
    {
        if (progressShown_)
            std::fprintf(stderr, "\r\033[K");  // the progress line goes; what follows stands alone
    }

    // The machine's idle while the game runs.
    void idle()
    {
        const bool hooked = headless::defaultIdle();
        // Nothing is due before the game's timer is installed: T counts its ticks.
        if (!hooked || (quitApplied_ && next_ == script_.lines.size()))
            return;
        if (!contentChecked_) {
            contentChecked_ = true;
            if (check_ != nullptr && script_.hasContentHash && script_.contentHash != dosFileBytesReadHash())
                return differs(1, "recording made on other content");
        }
        const std::uint64_t now = headless::ticksSinceHooked();
        if (showProgress_ && now % kTicksBetweenProgress == 0)
            sayProgress(now);
        while (next_ < script_.lines.size() && script_.lines[next_].tick <= now)
            apply(script_.lines[next_++], now);
        // After the last line the player closes the window, in the same idle.
        if (next_ == script_.lines.size())
            quit();
    }

    bool shotFailed() const { return shotFailed_; }
    int outputError() const { return outputError_; }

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

    static constexpr std::uint64_t kTicksBetweenProgress = 1 << 20;
    static constexpr std::chrono::seconds kQuietRun{2};
    static constexpr std::chrono::milliseconds kBetweenLines{250};

    // A run that takes more than a moment says how far it is, on the terminal only.
    void sayProgress(std::uint64_t now)
    {
        const auto clock = std::chrono::steady_clock::now();
        if (clock - started_ < kQuietRun || clock - lastShown_ < kBetweenLines || script_.lines.empty())
            return;
        lastShown_ = clock;
        const std::uint64_t last = script_.lines.back().tick;
        std::fprintf(stderr, "\rbrickfall-run: tick %llu of %llu (%llu%%)", static_cast<unsigned long long>(now),
                     static_cast<unsigned long long>(last),
                     static_cast<unsigned long long>(last == 0 ? 100 : std::min<std::uint64_t>(now, last) * 100 / last));
        std::fflush(stderr);
        progressShown_ = true;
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
            errno = 0;
            if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::ferror(out_) != 0) {
                const int error = errno != 0 ? errno : EIO;
                // Lines lost to a full disk would make the run's output a lie: it ends here.
                if (error != EPIPE && outputError_ == 0) {
                    outputError_ = error;
                    quit();
                }
                // A reader that has gone away ends nothing; the next line is tried as the first.
                if (error == EPIPE)
                    std::clearerr(out_);
            }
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
            int why = 0;
            if (!writePngRgb(shotPathIn(shots_, shot.file), kScreenWidth, kScreenHeight, headless::screenRgb(), &why)) {
                std::fprintf(stderr, "brickfall-run: line %lld: cannot write the shot %s (in %s): %s\n",
                             static_cast<long long>(shot.lineNumber), messageText(shot.file, 200).c_str(),
                             shots_.empty() ? "the current directory" : messageText(shots_, 200).c_str(),
                             fileErrorText(why).c_str());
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
    const std::string& shots_;
    std::FILE* out_;
    ScriptCheck* check_;
    std::size_t next_ = 0;
    bool contentChecked_ = false;
    bool quitApplied_ = false;
    bool shotFailed_ = false;
    int outputError_ = 0;
    bool showProgress_ = false;
    bool progressShown_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastShown_{};
};

int runScriptChecked(const Script& script, const std::string& shots, std::FILE* out, ScriptedRunEnd& end,
                     bool showProgress, ScriptCheck* check)
{
    headless::reset();
    headless::setEchoErrorLines(true);
    headless::setProgramName("brickfall-run");
    headless::setKeepPortWrites(false);
    headless::setKeepEvents(false);
    headless::setClock(script.clock);
    headless::queueRandomValues(script.random);
    headless::setMousePresent(!script.noMouse);
    // Only a shot looks at the screen: a script that takes none is run without drawing, which
    // changes nothing else it prints or writes.
    headless::setScreenWatched(!script.shots.empty());
    practiceStartLevel = static_cast<std::int16_t>(script.level - 1);

    int status = 0;
    {
        Feeder feeder(script, shots, out, showProgress, check);
        headless::setIdleHook([&feeder] { feeder.idle(); });
        status = brickfallMain();
        headless::setIdleHook({});
        end = {feeder.shotFailed(), feeder.outputError()};
    }
    return status;
}

}  // namespace

int runScript(const Script& script, const std::string& shots, std::FILE* out, ScriptedRunEnd& end, bool showProgress)
{
    return runScriptChecked(script, shots, out, end, showProgress, nullptr);
}

int runScript(const Script& script, const std::string& shots, std::FILE* out, ScriptedRunEnd& end, bool showProgress,
              ScriptCheck& check)
{
    return runScriptChecked(script, shots, out, end, showProgress, &check);
}
