// A replay: the script's lines applied as brickfall-run applies them, through the machine's own
// mouse driver and keyboard buffer, at the ticks the machine delivers.
#include "platform/host/replay.h"

#include <algorithm>

#include "platform/dos_file.h"
#include "platform/host/script_clock.h"
#include "state_check.h"

namespace host {

Replay::Replay(Script script, std::string name, ReplayMachine machine, StateText stateText, Stopped onStopped)
    : script_(std::move(script)), name_(std::move(name)), machine_(std::move(machine)),
      stateText_(std::move(stateText)), onStopped_(std::move(onStopped))
{
}

void Replay::prepare() { useScriptClock({script_.clock, 0}); }

void Replay::stop(std::int64_t lineNumber, const std::string& what)
{
    done_ = true;
    machine_.freezeTicks();
    onStopped_(name_ + " line " + std::to_string(lineNumber) + ": " + what, true);
}

void Replay::onTick(std::uint64_t tick)
{
    if (done_)
        return;
    setScriptClockTick(tick);
    if (!contentChecked_) {
        contentChecked_ = true;
        if (script_.hasContentHash && script_.contentHash != dosFileBytesReadHash())
            return stop(1, "recording made on other content");
    }
    // Of the last tick only the state is checked: its input (the Escape that ended the game) is
    // left out, so that the replay holds the game's last screen until the player ends it.
    const bool lastTick = script_.lines.empty() || tick >= script_.lines.back().tick;
    while (next_ < script_.lines.size() && script_.lines[next_].tick <= tick) {
        const TimedLine& line = script_.lines[next_++];
        if (lastTick && line.command != ScriptCommand::State)
            continue;
        switch (line.command) {
        case ScriptCommand::Mouse:
            if (!script_.noMouse)
                machine_.placeMouse(static_cast<int>(std::clamp<std::int64_t>(2 * std::int64_t{line.a}, -kFarthestMouse,
                                                                              kFarthestMouse)),
                                    line.b);
            break;
        case ScriptCommand::Buttons:
            if (!script_.noMouse)
                machine_.setMouseButtons(static_cast<std::uint16_t>(line.a));
            break;
        case ScriptCommand::Key:
            machine_.pushKeystroke({static_cast<std::uint8_t>(line.a), 0});
            break;
        case ScriptCommand::Ext:
            machine_.pushKeystroke({0, static_cast<std::uint8_t>(line.a)});
            break;
        case ScriptCommand::State:
            if (line.a > 0) {
                const ScriptState& recorded = script_.expectedStates[static_cast<std::size_t>(line.a - 1)];
                if (const std::string what = stateDifference(recorded.text, stateText_(tick)); !what.empty())
                    return stop(recorded.lineNumber, "tick " + std::to_string(tick) + ": " + what);
            }
            break;
        case ScriptCommand::Clock:
            useScriptClock({script_.clocks[static_cast<std::size_t>(line.a)], tick});
            break;
        case ScriptCommand::Shot:
            break;
        case ScriptCommand::Quit:
            break;
        }
    }
    if (lastTick) {
        done_ = true;
        machine_.freezeTicks();
        onStopped_("replay ended at tick " + std::to_string(tick), false);
    }
}

}  // namespace host
