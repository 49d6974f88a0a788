// The long game's script.
#include "long_game.h"

namespace scenario {

// Builds the script as text in tick order: with 600 ticks, the Spaces fall at 250 and 500 and the
// closing state line at 600.
std::string longGameScript(long long ticks)
{
    std::string script = "clock 2001-02-03 04:05:06\n";
    script += "at 0 key 43\nat 0 key 43\nat 0 key 43\n";
    for (long long t = 250; t <= ticks; t += 250) {
        script += "at " + std::to_string(t) + " key 32\n";
        if (t % 100000 == 0)
            script += "at " + std::to_string(t) + " state\n";
    }
    script += "at " + std::to_string(ticks) + " state\n";
    return script;
}

}  // namespace scenario
