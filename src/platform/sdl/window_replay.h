// A recording played back in the window: its input given to the machine at each tick, its state
// lines and content checked; it stops at the first difference, or at its last tick, with the
// game's screen held until the window is closed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "script.h"

namespace sdlhost {

class WindowReplay {
public:
    using StateText = std::function<std::string(std::uint64_t tick)>;
    // Why the replay stopped; `differs` when the replayed game is not the recorded one.
    using Stopped = std::function<void(const std::string& why, bool differs)>;

    // `name` for messages. The machine thread calls onTick; onStopped runs there too.
    WindowReplay(Script script, std::string name, StateText stateText, Stopped onStopped);

    // Sets the machine's clock up as the script's; call before the game starts.
    void prepare();

    // The machine thread, at each tick: gives the input due and checks what is to be checked.
    void onTick(std::uint64_t tick);

private:
    void stop(std::int64_t lineNumber, const std::string& what);

    Script script_;
    std::string name_;
    StateText stateText_;
    Stopped onStopped_;
    std::size_t next_ = 0;
    bool contentChecked_ = false;
    bool done_ = false;
};

}  // namespace sdlhost
