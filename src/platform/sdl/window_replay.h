// A recording played back in the window: the shared replay, on the SDL machine, at the ticks its
// game's thread delivers.
#pragma once

#include "platform/host/replay.h"

namespace sdlhost {

class WindowReplay : public host::Replay {
public:
    WindowReplay(Script script, std::string name, StateText stateText, Stopped onStopped);
};

}  // namespace sdlhost
