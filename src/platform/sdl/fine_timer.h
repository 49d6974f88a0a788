// The host's timers made as fine as the 200 Hz tick needs, while an object of this lives: one
// file for each host (fine_timer_posix.cpp, fine_timer_windows.cpp), chosen by the build.
#pragma once

namespace sdlmachine {

class FineTimer {
public:
    FineTimer();
    ~FineTimer();
    FineTimer(const FineTimer&) = delete;
    FineTimer& operator=(const FineTimer&) = delete;
};

}  // namespace sdlmachine
