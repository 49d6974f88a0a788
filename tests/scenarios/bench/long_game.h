// The long game that the scripted-run benchmarks time, on the "bench" content set.
#pragma once

#include <string>

namespace scenario {

// A script of `ticks` ticks at the fastest speed: + three times at tick 0 (speed 3 down to 0),
// Space every 250 ticks (to launch and to close dialogs), a state line every 100,000 ticks and
// one at the end.
std::string longGameScript(long long ticks);

}  // namespace scenario
