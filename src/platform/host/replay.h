// A recording played back on a real host's machine (the window's, the page's): its input given to
// the machine at each tick, its state lines and content checked; it stops at the first
// difference, or at its last tick, with the game's screen held until the player ends it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/host/keystroke.h"
#include "script.h"

namespace host {

// How a replay reaches the machine it plays on.
struct ReplayMachine {
    std::function<void(int x, int y)> placeMouse;  // driver units, clamped by the driver
    std::function<void(std::uint16_t bits)> setMouseButtons;
    std::function<void(Keystroke keystroke)> pushKeystroke;
    std::function<void()> freezeTicks;  // the replay is over: no tick comes until the player ends it
};

class Replay {
public:
    using StateText = std::function<std::string(std::uint64_t tick)>;
    // Why the replay stopped; `differs` when the replayed game is not the recorded one.
    using Stopped = std::function<void(const std::string& why, bool differs)>;

    // `name` for messages. The machine calls onTick; onStopped runs there too.
    Replay(Script script, std::string name, ReplayMachine machine, StateText stateText, Stopped onStopped);

    // Sets the machine's clock up as the script's; call before the game starts.
    void prepare();

    // At each tick the machine delivers: gives the input due and checks what is to be checked.
    void onTick(std::uint64_t tick);

private:
    void stop(std::int64_t lineNumber, const std::string& what);

    Script script_;
    std::string name_;
    ReplayMachine machine_;
    StateText stateText_;
    Stopped onStopped_;
    std::size_t next_ = 0;
    bool contentChecked_ = false;
    bool done_ = false;
};

}  // namespace host
